#pragma once
// The templates of the in-level menu: the backdrop "BGCanvas" that darkens the level, and the
// highlights "StarHighlight", "StarFragmentHighlight", "ReverseHighlight" and "ShieldHighlight"
// that light up the pickups above it. Each carries its template name as its tag.

namespace qt {

/// Adds the HUD's templates to the prefab registry (replacing any of the same name).
void RegisterHudPrefabs();

} // namespace qt
