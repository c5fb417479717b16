#pragma once
// The manager of one normal level scene: creates the snake, opens the level with the iris, keeps
// the resettable level objects, opens the end point once a star is held, handles a death, restarts
// a life on the player's tap, merges three fragments into a star and finishes the level.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace qt {

class Common;
class GameObject;
class StartPointController;
class EndPointController;
class FemaleStartPointController;

class GameManager : public Behaviour {
public:
    /// The first manager created in the running scene; a destroyed one counts as none.
    static GameManager* Instance();

    float lastTimeDie = 0;
    Ref<GameObject> snakeGhost;
    Ref<StartPointController> startPoint;
    Ref<EndPointController> endPoint;
    /// The companion snake's start point, in a level that has one.
    Ref<FemaleStartPointController> femaleStartPoint;
    /// Template names (prefabs) of the iris transition and of the merging fragment icon.
    std::string startTransitionPref = "StartTransition";
    std::string starFragmentPref = "StarFragmentIcon";
    std::shared_ptr<Sprite> starSprite;
    Ref<GameObject> snakeHead;
    /// Template of the snake: holder, head and two built-in segments.
    std::string snakeHolder = "SnakeHolder";
    std::vector<Ref<GameObject>> snakeCornerList;
    std::shared_ptr<Sprite> starOutlineSprite;
    /// The level's resettable objects of one kind, collected by tag when the level starts (active
    /// ones only), and how the restart puts one back.
    struct Resettables {
        const char* tag;
        void (*reset)(const GameManager& manager, GameObject& object);
        std::vector<Ref<GameObject>> objects;
    };
    /// Every kind, in the order the restart resets them: pickups and rocks, HUD slots, monsters,
    /// gates and switches, teleports.
    std::vector<Resettables> resettables;
    std::string resetEffectPref = "ResetEffect";
    int dieNum = 0;

    /// The player's snake dies: ReduceLife with its head.
    void ReduceLife() { ReduceLife(snakeHead.get()); }
    /// A snake dies, the player's or the companion's (whose death costs the player's life too):
    /// freeze, the ghost where `diedHead` is, shake, statistics, maybe an interstitial. Once per
    /// life. Virtual: a scene of another mode ends its run here instead.
    virtual void ReduceLife(GameObject* diedHead);
    /// Restart after a death, on the player's tap; ignored within 0.5 s of the death.
    virtual void ResetGame();
    /// The level is completed: life bonus, finish popup, energy, the result recorded.
    void OnMapCompleted();
    /// Opens the end point's cover and effects.
    void OpenEndPointCover();
    /// Three fragments have reached the HUD: their icons merge into the next star slot.
    void CompileStarFragment();
    /// A control of the level scene: toggles the snake clock between 1 and 2.
    void SlowMonster();

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    /// Finds the start point, makes the snake from `snakeHolder` in the selected skin and places it
    /// there; gives the head (nullptr, logged, when the template has none).
    GameObject* CreateSnake();
    /// Step 5 of the level start: the iris opening on the head over 2.5 s.
    void OpenIris();
    /// The run state of a fresh life, shared by every restart.
    static void ResetRunState(Common& common);
    /// A ghost from the pool where `diedHead` is, and the dead face on that head.
    void ShowGhost(GameObject* diedHead);
    /// The ghost back to the pool, and the face of the head that died back to life.
    void HideGhost();

private:
    /// Keeps the corner pieces present now and stops their animations.
    void FreezeCorners();
    /// The head whose death the ghost shows.
    Ref<GameObject> diedHead_;
};

} // namespace qt
