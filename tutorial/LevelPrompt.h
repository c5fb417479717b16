#pragma once
// A prompt zone of a level: an invisible area on the snake's path whose panel stops the snake and
// explains the next element, until its lesson has been completed. The members differ by the rules
// they hand in and by what they do on opening and closing.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "tutorial/LevelLesson.h"

namespace qt {

class Fadeable;
class GameObject;
class Transform;

class LevelPrompt : public Behaviour {
public:
    /// When a zone acts.
    enum class Entry { Always, WhileLevelOneLessonDue, WhileMapLessonDue };

    struct Rules {
        Lesson lesson = Lesson::None; ///< prepared at level start
        bool wasPlayedAtStart = true; ///< what that start sets WasPlayedTutorial to
        Entry entry = Entry::WhileMapLessonDue;
        bool once = false;            ///< acts only the first time in a scene
        float backdrop = 0.85f;       ///< alpha of the darkened backdrop (0: none)
        float slide = -7;             ///< world units the text slides out by (negative: to the left)
        bool hidesPauseButton = false;
        bool stopsSnake = true;
        bool resetForReuse = false;   ///< puts the panel back after closing
    };

    Ref<GameObject> tutorial;
    Fadeable* bg = nullptr;
    Ref<Transform> tutorialText;
    Ref<Transform> nextBtn;
    /// Shown with the panel (starTut, componentTutorial, reverseTutorial or monsterTutorial).
    Ref<GameObject> highlight;
    bool isShowed = false;

    const Rules& rules() const { return rules_; }
    bool isOpen() const { return open_; }

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    /// The panel's next button.
    virtual void Next();

    /// Canvas units a slide of `worldUnits` moves by.
    static float SlideUnits(float worldUnits);
    /// Switches the pause button's image off or on.
    static void ShowPauseButton(bool show);

protected:
    explicit LevelPrompt(Rules rules) : rules_(rules) {}
    /// Besides the rules' entry condition.
    virtual bool CanOpen() const { return true; }
    /// Opens the panel (the zone entry once its conditions hold).
    virtual void Open();
    /// The fade-in of text and buttons.
    virtual void FadeIn();
    /// The parts that slide out, in order, 0.2 s apart.
    virtual std::vector<Transform*> SlidingParts() const;
    /// After the slide-out, besides hiding and unpausing.
    virtual void Closed() {}
    void Close();
    /// The rules' lesson done and saved; `endsMapLesson`: no more prompts of it in this scene.
    void CompleteLesson(bool endsMapLesson);

private:
    Rules rules_;
    bool open_ = false;
    bool closing_ = false;
};

} // namespace qt
