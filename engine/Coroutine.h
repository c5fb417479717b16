#pragma once
// Routines as C++20 coroutines. A routine is started by a behaviour (StartCoroutine), runs at once
// up to its first wait, and resumes after Update (or after FixedUpdate for fixed-step waits) in the
// frame its wait is over. It is stopped with its owner.
//
//   Coroutine Blink() {
//       co_await WaitForSeconds(0.5f);
//       Hide();
//   }

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace qt {

/// When a wait is checked: after the frame's Update, after a FixedUpdate pass, or at the end of
/// the frame (after LateUpdate, when the frame's state is final and can be drawn).
enum class WaitPhase { Update, FixedUpdate, EndOfFrame };

/// Something a routine waits on.
class YieldInstruction {
public:
    virtual ~YieldInstruction() = default;
    /// Called when the routine suspends on it (start the clock here).
    virtual void Begin() {}
    /// True while the routine must keep waiting.
    virtual bool KeepWaiting() = 0;
    virtual WaitPhase phase() const { return WaitPhase::Update; }
};

class Coroutine;

/// The return type of a routine function.
class Coroutine {
public:
    struct promise_type {
        std::unique_ptr<YieldInstruction> wait;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        template <class W>
            requires std::is_base_of_v<YieldInstruction, std::decay_t<W>>
        std::suspend_always await_transform(W&& instruction) {
            wait = std::make_unique<std::decay_t<W>>(std::forward<W>(instruction));
            wait->Begin();
            return {};
        }
        struct ChildAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        /// co_await on another routine runs it at once and waits until it ends.
        ChildAwaiter await_transform(Coroutine child);
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    /// Runs up to the first wait (called once by StartCoroutine).
    void Begin();
    /// Resumes when the current wait belongs to `phase` and is over; returns true while running.
    bool Step(WaitPhase phase);
    /// The phase of the current wait (Update when there is none).
    WaitPhase phase() const;

private:
    explicit Coroutine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

/// Identifies a running routine, for StopCoroutine.
struct CoroutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

/// Seconds of game time (scaled by Time.timeScale).
class WaitForSeconds : public YieldInstruction {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    void Begin() override;
    bool KeepWaiting() override;

private:
    float seconds_;
    double until_ = 0;
};

/// Seconds of real time, unaffected by any time scale.
class WaitForSecondsRealtime : public YieldInstruction {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    void Begin() override;
    bool KeepWaiting() override;

private:
    float seconds_;
    double until_ = 0;
};

/// The next frame (`co_await NextFrame()`), or the given number of frames.
class WaitForFrames : public YieldInstruction {
public:
    explicit WaitForFrames(int frames = 1) : frames_(frames) {}
    void Begin() override;
    bool KeepWaiting() override;

private:
    int frames_;
    long long until_ = 0;
};
inline WaitForFrames NextFrame() { return WaitForFrames(1); }

/// The next physics step (resumes after its FixedUpdate pass).
class WaitForFixedUpdate : public YieldInstruction {
public:
    void Begin() override;
    bool KeepWaiting() override;
    WaitPhase phase() const override { return WaitPhase::FixedUpdate; }

private:
    long long step_ = 0;
};

/// The end of the current frame: after every LateUpdate, before deferred destruction and scene
/// switches, so what is drawn (or captured) then is the frame the player sees. Waited for from
/// the end-of-frame pass itself, it is the next frame's end.
class WaitForEndOfFrame : public YieldInstruction {
public:
    bool KeepWaiting() override { return false; }
    WaitPhase phase() const override { return WaitPhase::EndOfFrame; }
};

/// Until the condition holds (checked once per frame after Update).
class WaitUntil : public YieldInstruction {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool KeepWaiting() override { return !condition_(); }

private:
    std::function<bool()> condition_;
};

/// While the condition holds.
class WaitWhile : public YieldInstruction {
public:
    explicit WaitWhile(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool KeepWaiting() override { return condition_(); }

private:
    std::function<bool()> condition_;
};

} // namespace qt
