#pragma once
// The templates of a level's own objects: "StartPoint", "FemaleStartPoint", "EndPoint", the pickups "Food",
// "ReverseFood", "Star", "StarFragment", "Helmet", "Diamond", "ReverseSymbol", "SurvivalFood", the flying
// "StarEffect" and "StarFragmentEffect", the merging "StarFragmentIcon", the iris
// "StartTransition", the "ResetEffect", and the pooled effects "FoodEffect", "ReverseFoodEffect",
// "StarParticle", "StarParticleFragment" and "ShieldEffect".

namespace qt {

/// Adds the level objects' templates to the prefab registry (replacing any of the same name).
void RegisterLevelObjectPrefabs();

} // namespace qt
