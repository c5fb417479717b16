/*
 * Writes one ranking row into its text and image fields, skipping a field that is not set. A list
 * that keeps pictures itself calls SetData and SetImage, while a plain list calls SetAttribute,
 * which also starts the picture download.
 */
#include "online/LeaderboardPanelScore.h"

#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "online/AvatarPicture.h"

namespace qt {

void LeaderboardPanelScore::SetData(const ScrollerData& row) {
    if (username) username->text = row.name;
    if (score) score->text = row.score;
    if (rank) rank->text = row.rank;
}

void LeaderboardPanelScore::SetImage(std::shared_ptr<Sprite> picture) {
    if (avatar) avatar->sprite = std::move(picture);
}

void LeaderboardPanelScore::SetDefaultImage() { SetImage(defaultImage); }

void LeaderboardPanelScore::SetAttribute(int rankID, const std::string& avatarUrl, const std::string& name, int scoreValue) {
    if (username) username->text = name;
    if (score) score->text = std::to_string(scoreValue);
    if (rank) rank->text = std::to_string(rankID);
    LoadImage(avatarUrl);
}

void LeaderboardPanelScore::LoadImage(const ScrollerData& row) { LoadImage(row.url); }

void LeaderboardPanelScore::LoadImage(const std::string& address) {
    // The callback may hold a bare this, because the view is passed as owner and nothing is called
    // once the owner is destroyed.
    AvatarPicture::Load(
        address,
        [this](std::shared_ptr<Sprite> picture) {
            if (picture)
                SetImage(std::move(picture));
            else if (avatar)
                avatar->sprite = nullptr;
        },
        this);
}

} // namespace qt
