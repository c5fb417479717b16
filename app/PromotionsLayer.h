#pragma once
// The look of the house promotions on the main menu: the icon under the top right corner, the
// start-up picture over a dark backdrop, and the promotion panel with its carousel, page dots, close
// button and quit / stay pair; plus the templates "Picture", "UnActive" and "Active" the carousel
// is made of.

namespace qt {

struct PromotionsLayer {
    /// Over the menu, under the popups.
    static constexpr int SortingOrder = 50;

    /// Adds the carousel's templates to the prefab registry.
    static void Register();
    /// Makes the layer in the scene being built.
    static void Build();
};

} // namespace qt
