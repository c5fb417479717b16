#include "tests/render/DemoScene.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace qt::test {

namespace {

constexpr float kCell = 0.3f;

SpriteRenderer* Place(const std::string& name, const std::string& sprite, Vector2 at, const char* layer, int order = 0,
                      float angle = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->transform()->SetAngle(angle);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Resources::LoadSprite(sprite);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

/// A cell centre of the level grid.
Vector2 Cell(int col, int row) { return {col * kCell, row * kCell}; }

} // namespace

DemoScene DemoScene::Build() {
    DemoScene scene;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    scene.camera = cameraObject->AddComponent<Camera>();
    scene.camera->backgroundColor = Color::Hex(0xa8dc6e);

    // Lawn over the whole view.
    const Rect view = scene.camera->worldRect();
    for (float y = view.y; y < view.y + view.height + 0.6f; y += 0.6f)
        for (float x = view.x; x < view.x + view.width + 0.6f; x += 0.6f)
            Place("Ground", "Level/Tiles/ground", {x, y}, "Background");

    // A stone wall round the field (cells -10..10 by -12..12) and a hedge in it.
    for (int col = -10; col <= 10; ++col) {
        Place("Wall", "Level/Tiles/wall_stone", Cell(col, 12), "Level");
        Place("Wall", "Level/Tiles/wall_stone", Cell(col, -12), "Level");
    }
    for (int row = -11; row <= 11; ++row) {
        Place("Wall", "Level/Tiles/wall_stone", Cell(-10, row), "Level");
        Place("Wall", "Level/Tiles/wall_stone", Cell(10, row), "Level");
    }
    for (int col = -4; col <= 1; ++col) Place("Hedge", "Level/Tiles/wall_hedge", Cell(col, 5), "Level");
    for (int row = -3; row <= 4; ++row) Place("Hedge", "Level/Tiles/wall_hedge", Cell(-4, row), "Level");

    // Start and end points, the start's cover slid aside, the end's still on.
    Place("StartPoint", "Level/Props/start", Cell(-7, -9), "Level", 1);
    Place("StartCover", "Level/Props/start_cover", Cell(-7, -9) + Vector2{0.42f, 0.1f}, "Level", 2);
    Place("EndPoint", "Level/Props/end", Cell(7, -9), "Level", 1);
    Place("EndCover", "Level/Props/end_cover", Cell(7, -9), "Level", 2);

    // Pick-ups.
    scene.food = Place("Food", "Level/Props/food", Cell(6, 2), "Default");
    Place("ReverseFood", "Level/Props/food_reverse", Cell(-7, 2), "Default");
    scene.star = Place("Star", "Level/Props/star", Cell(5, 8), "Default");
    Place("Fragment", "Level/Props/star_fragment", Cell(-2, -6), "Default", 0, 20);
    Place("Fragment", "Level/Props/star_fragment", Cell(0, -6), "Default", 0, -15);
    Place("Helmet", "Level/Props/helmet", Cell(-7, 8), "Default");

    // The snake: head facing right along row 2, the body turning down at column -1, then the tail.
    const std::vector<std::pair<int, int>> path = {{2, 2}, {1, 2}, {0, 2}, {-1, 2}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vector2 at = Cell(path[i].first, path[i].second);
        const Vector2 ahead = i == 0 ? at + Vector2{kCell, 0} : Cell(path[i - 1].first, path[i - 1].second);
        const Vector2 d = ahead - at;
        const float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg - 90; // the sprites point up
        const bool head = i == 0, tail = i + 1 == path.size();
        auto* r = Place(head ? "Head" : tail ? "Tail" : "Body",
                        head ? "Snake/Skin0/dau" : tail ? "Snake/Skin0/duoi" : "Snake/Skin0/than", at, "Snake",
                        head ? 100 : -static_cast<int>(i), angle);
        if (head) {
            scene.head = r;
            Place("Toungle", "Snake/Skin0/luoi", at + Vector2{0.2f, 0}, "Snake", 99, angle);
        }
    }
    // A second snake in another skin, to show the skins side by side.
    for (int i = 0; i < 4; ++i)
        Place("Blue", i == 0 ? "Snake/Skin1/dau" : i == 3 ? "Snake/Skin1/duoi" : "Snake/Skin1/than", Cell(6 - i, -4), "Snake",
              i == 0 ? 10 : -i, 90);

    // Sparkles round the star.
    GameObject* sparkleObject = GameObject::Create("Sparkles");
    sparkleObject->transform()->SetPosition(scene.star->transform()->position());
    scene.sparkles = sparkleObject->AddComponent<ParticleSystem>();
    scene.sparkles->sortingLayerName = "Effect";
    scene.sparkles->sprite = Resources::LoadSprite("Level/Props/sparkle");
    scene.sparkles->main.startColor = Color::Hex(0xfff3a0);
    scene.sparkles->main.startSize = 0.16f;
    scene.sparkles->main.startSpeed = 0.4f;
    scene.sparkles->main.startLifetime = 1.2f;
    scene.sparkles->shape.radius = 0.25f;
    scene.sparkles->emission.rateOverTime = 8;
    scene.sparkles->emission.burstCount = 6;
    scene.sparkles->overLifetime.endSize = 0.3f;

    // The opening iris, part open: the level shows through a round hole, the corners stay dark.
    GameObject* irisObject = GameObject::Create("Iris");
    scene.iris = irisObject->AddComponent<MeshRenderer>();
    scene.iris->sortingLayerName = "UI";
    scene.iris->sprite = Resources::LoadSprite("Level/Props/iris");
    scene.iris->mesh = Mesh::NineSlice(view, {-4.6f, -4.6f, 9.2f, 9.2f});
    return scene;
}

} // namespace qt::test
