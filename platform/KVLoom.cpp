/*
 * Keeps one registered dispatcher through which other threads reach the engine's main-thread queue
 * and worker pool. Each static call goes through WithCurrent, which uses the registered object
 * under a lock or, on the main thread, makes one.
 */
#include "platform/KVLoom.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/thread/MainThreadQueue.h"
#include "engine/thread/WorkerPool.h"
#include "platform/KVApp.h"
#include "platform/KVLog.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace qt {

std::atomic<int> KVLoom::numThreads{0};

namespace {
// Guards which dispatcher is registered, so another thread never queues on one being destroyed.
std::mutex registrationLock;
KVLoom* registered = nullptr;
} // namespace

KVLoom* KVLoom::Current() {
    {
        std::lock_guard lock(registrationLock);
        if (registered) return registered;
    }
    GameObject* object = GameObject::Create("KVLoom");
    DontDestroyOnLoad(object);
    auto* loom = object->AddComponent<KVLoom>();
    loom->madeOnDemand_ = true;
    return loom;
}

void KVLoom::Awake() {
    World& world = *World::current();
    pool_ = &world.System<WorkerPool>(); // makes the main-thread queue first
    queue_ = &world.System<MainThreadQueue>();
    KVLoom* previous = nullptr;
    {
        std::lock_guard lock(registrationLock);
        previous = registered;
        registered = this;
    }
    KVLog::debug("KVLoom registered on " + gameObject()->name);
    // This waits until the lock is released, because OnDisable takes the same lock and std::mutex
    // cannot be locked twice by one thread.
    if (previous && previous->madeOnDemand_) Object::Destroy(previous->gameObject());
}

void KVLoom::OnDisable() {
    std::lock_guard lock(registrationLock);
    // A dispatcher that has already been replaced must not unregister its successor.
    if (registered == this) registered = nullptr;
}

bool KVLoom::WithCurrent(const std::function<void(KVLoom&)>& use) {
    {
        std::lock_guard lock(registrationLock);
        if (registered) {
            // The lock is held during the call, so the dispatcher cannot unregister midway. The
            // callback must stay short and must not enter another KVLoom call that takes this
            // lock.
            use(*registered);
            return true;
        }
    }
    // Reached with the lock released, since Current locks it again.
    if (!KVApp::isInMainThread() || !World::current()) return false;
    use(*Current());
    return true;
}

void KVLoom::QueueOnMainThread(std::function<void()> action) { QueueOnMainThread(std::move(action), 0); }

void KVLoom::QueueOnMainThread(std::function<void()> action, float time) {
    if (!WithCurrent([&](KVLoom& loom) { loom.queue_->Queue(std::move(action), time); }))
        Debug::LogWarning("KVLoom: no dispatcher yet; an action for the main thread is dropped");
}

void KVLoom::RunAsync(std::function<void()> action) {
    WorkerPool* pool = nullptr;
    // Only the pool pointer is fetched under the lock; waiting for a slot there would hold up the
    // other callers.
    if (!WithCurrent([&](KVLoom& loom) { pool = loom.pool_; })) {
        Debug::LogWarning("KVLoom: no dispatcher yet; a background action is dropped");
        return;
    }
    // Take one of the slots, or wait for one; the count only ever moves by atomic steps.
    for (int running = numThreads.load();;) {
        if (running >= maxThreads) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            running = numThreads.load();
        } else if (numThreads.compare_exchange_weak(running, running + 1)) {
            break;
        }
    }
    pool->Run([action = std::move(action)] {
        try {
            action();
        } catch (...) {
            // a background action's failure is dropped
        }
        // Placed after the catch, so an action that throws gives its slot back too.
        --numThreads;
    });
}

} // namespace qt
