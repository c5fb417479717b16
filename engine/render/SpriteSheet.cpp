/*
 * Turns an atlas description into named sprites that share one texture, and can later switch them
 * to a copy of that texture on a page. Parsing is all or nothing: the first bad entry drops the
 * whole sheet.
 */
#include "engine/render/SpriteSheet.h"

#include <nlohmann/json.hpp>

namespace qt {

std::shared_ptr<SpriteSheet> SpriteSheet::Parse(const std::string& json, std::shared_ptr<Texture> texture,
                                                std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<SpriteSheet> {
        if (error) *error = why;
        return nullptr;
    };
    // With exceptions turned off here, a syntax error comes back as a discarded value, tested
    // next.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_object()) return fail("no \"sprites\" object");
    const float ppu = doc.value("pixelsPerUnit", Sprite::kDefaultPixelsPerUnit);

    auto sheet = std::make_shared<SpriteSheet>();
    sheet->texture_ = texture;
    for (const auto& [name, entry] : sprites->items()) {
        try {
            Rect rect{entry.at("x").get<float>(), entry.at("y").get<float>(), entry.at("w").get<float>(),
                      entry.at("h").get<float>()};
            // Touching the far edge is allowed: on a texture 128 wide, x 64 with w 64 fits, while
            // x 65 does not.
            if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
                rect.x + rect.width > texture->width() || rect.y + rect.height > texture->height())
                return fail("sprite '" + name + "' lies outside the texture");
            Vector2 pivot{0.5f, 0.5f};
            if (auto p = entry.find("pivot"); p != entry.end()) pivot = {p->at(0).get<float>(), p->at(1).get<float>()};
            SpriteBorder border;
            if (auto b = entry.find("border"); b != entry.end())
                border = {b->at(0).get<float>(), b->at(1).get<float>(), b->at(2).get<float>(), b->at(3).get<float>()};
            sheet->sprites_[name] = Sprite::Create(texture, rect, pivot, ppu, border, name);
        } catch (const nlohmann::json::exception&) {
            // Reached when at() finds no such key or element, or get() meets a value that is not a
            // number.
            return fail("sprite '" + name + "' needs numbers x, y, w, h (and optional pivot[2], border[4])");
        }
    }
    return sheet;
}

void SpriteSheet::DrawFrom(const PagePlace& place) {
    // Each entry is replaced by a new sprite, so pointers handed out earlier keep drawing from
    // where they did. OnPage counts from the rect in the texture, so a second call replaces the
    // first placement instead of adding to it.
    for (auto& [name, sprite] : sprites_) sprite = Sprite::OnPage(*sprite, place.page, place.x, place.y);
}

std::shared_ptr<Sprite> SpriteSheet::GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteSheet::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites_) out.push_back(name);
    return out;
}

} // namespace qt
