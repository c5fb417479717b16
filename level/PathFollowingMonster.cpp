/*
 * Drives a monster round its path with two coroutines that start each other: TurnRoutine rests,
 * aims and starts the subclass's MoveRoutine, which glides and then calls NextPath to pick a
 * target and start TurnRoutine again. _currentPos and _nextPos stay fixed during a move, and
 * ComputeAim must follow each change to them. The level properties have to be applied before
 * Start, which begins nothing on an empty path. When a step finds isCantMove set the chain ends,
 * and ResetMonster starts it afresh.
 */
#include "level/PathFollowingMonster.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "level/LevelMap.h"
#include "level/MonsterMotion.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace qt {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::optional<float> ParseNumber(std::string_view text) {
    text = Trim(text);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "3a" is refused; the finite check is needed because
    // from_chars accepts "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// "x,y;x,y;…" in cells from `origin`, y up, into world points; nullopt at the first bad point.
std::optional<std::vector<Vector2>> ParsePath(std::string_view text, Vector2 origin, std::string& bad) {
    std::vector<Vector2> points;
    while (!Trim(text).empty()) {
        const std::size_t semicolon = text.find(';');
        const std::string_view point = text.substr(0, semicolon);
        // The last point leaves an empty rest, which ends the loop, so a trailing semicolon is
        // allowed. An empty point in the middle, as in "1,2;;3,4", is refused.
        text = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
        const std::size_t comma = point.find(',');
        std::optional<float> x, y;
        if (comma != std::string_view::npos) {
            x = ParseNumber(point.substr(0, comma));
            y = ParseNumber(point.substr(comma + 1));
        }
        if (!x || !y) {
            bad = std::string(Trim(point));
            return std::nullopt;
        }
        // Every point counts from the origin, not from the point before: with origin (10, 5),
        // "2,-1" becomes (10 + 2 × CellSize, 5 − CellSize).
        points.push_back(origin + Vector2{*x, *y} * LevelMap::CellSize);
    }
    return points;
}

} // namespace

void PathFollowingMonster::ApplyLevelProperties(const LevelProperties& properties) {
    timeToMove = MonsterMotion::ReadSeconds(properties, "timeToMove", timeToMove, false);
    timeRestPerPath = MonsterMotion::ReadSeconds(properties, "timeRestPerPath", timeRestPerPath, true);
    // Empty text parses to an empty path without an error, so a level that leaves the property out
    // gets a monster that stays put.
    const std::string text = properties.GetString("listPath", "");
    std::string bad;
    if (auto path = ParsePath(text, transform()->position(), bad))
        listPath = std::move(*path);
    else
        Debug::LogError(properties.where() + ": property 'listPath' must be points \"x,y;x,y\" in cells, but has '" +
                        bad + "'; the monster stays where it is");
}

void PathFollowingMonster::Start() {
    // 1. The start of the closed path; without a path it never moves.
    _currentPos = originalPos = transform()->position();
    if (listPath.empty()) return;
    _nextPos = listPath[posIndex];
    ComputeAim();
    turnRoutine = StartCoroutine(TurnRoutine());
}

Coroutine PathFollowingMonster::TurnRoutine() {
    // 2. Rest once the snake is out, aim, and set off.
    while (!MonsterMotion::IsSnakeGoOut()) co_await NextFrame();
    co_await time()->WaitForSeconds(timeRestPerPath);
    co_await MonsterMotion::TurnTowards(Ref<Transform>(transform()), Ref<Timeline>(time()), _nextRotation, 5);
    // The turn also returns when everything stops, so its end alone does not allow a move.
    if (MonsterMotion::IsCantMove()) co_return;
    moveRoutine = StartCoroutine(MoveRoutine());
    OnSetOff();
}

Coroutine PathFollowingMonster::Glide() {
    return MonsterMotion::Leg(Ref<Transform>(transform()), Ref<Timeline>(time()), _currentPos, _nextPos, timeToMove);
}

// Returning early starts no routine, so the monster then rests until ResetMonster.
void PathFollowingMonster::NextPath() {
    // 4. The next point of the closed path: listPath in order, then back to originalPos.
    if (MonsterMotion::IsCantMove()) return;
    _currentPos = _nextPos;
    // With two points posIndex runs 0, 1, -1, 0: the -1 stands for the way home, and adding 1 to
    // it leads to the first point again.
    posIndex += 1;
    if (posIndex == static_cast<int>(listPath.size())) {
        posIndex = -1;
        _nextPos = originalPos;
    } else {
        _nextPos = listPath[posIndex];
    }
    ComputeAim();
    turnRoutine = StartCoroutine(TurnRoutine());
}

void PathFollowingMonster::ComputeAim() {
    // 5. The direction pointing back from the target, turned by the kind's offset.
    const Vector2 back = _currentPos - _nextPos;
    // The factor turns radians into degrees. From (0, 0) to (1, 0), back is (-1, 0) and its angle
    // 180: the bird turns to 180, which brings its left side to the right, and the fish to 270,
    // which points its up axis there.
    _nextRotation = std::atan2(back.y, back.x) * 57.29578f + AimOffset();
}

void PathFollowingMonster::FireTrigger(const char* trigger) {
    if (auto* animator = GetComponent<Animator>()) animator->SetTrigger(trigger);
}

void PathFollowingMonster::OnTriggerEnter2D(Collider2D* other) { MonsterMotion::Bite(other); }

void PathFollowingMonster::ResetMonster() {
    if (!gameObject()->activeInHierarchy()) return;
    // Both routines stop before the state is rewritten; one left running could still move the
    // monster or advance the path.
    StopCoroutine(moveRoutine);
    StopCoroutine(turnRoutine);
    OnReset();
    transform()->SetPosition(originalPos);
    if (listPath.empty()) return;
    posIndex = 0;
    _currentPos = originalPos;
    _nextPos = listPath[0];
    ComputeAim();
    turnRoutine = StartCoroutine(TurnRoutine());
}

} // namespace qt
