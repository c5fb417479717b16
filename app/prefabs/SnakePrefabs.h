#pragma once
// The snake's templates: "SnakeHolder" (the player's snake: holder, head, two built-in segments),
// "FemaleSnakeHolder" (the companion snake, the same parts) with its corner pieces "FemaleSnakeCorner"
// and "FemaleSnakeCornerFlip",
// "SnakeSegment" (a pooled body segment), its effects "tapEffect", "snakeHitWall",
// "WaterDieEffect", "snakeHitMonster", the ghost "DiedSnake", and the sprint effects.

namespace qt {

/// Adds the snake's templates to the prefab registry (replacing any of the same name).
void RegisterSnakePrefabs();

} // namespace qt
