#pragma once
// The templates of the obstacles and transports: the tiles "Wall" and "Water", "Mountain",
// "Rock" and "SmallRock", "Tussock", "TurnDirection", the teleport gates "TeleportA" and
// "TeleportB", the rotating gate "GateCorner" and its switch "GateCornerRemote", and their pooled
// effects: the four rock breaks, "SmokeGate" and "RemoteEffect".

namespace qt {

/// Adds the obstacles' templates to the prefab registry (replacing any of the same name).
void RegisterObstaclePrefabs();

} // namespace qt
