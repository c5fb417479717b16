#pragma once
// The row view of the rankings: rank, picture, name and score. A cell of the virtualised list,
// and the rows of LeaderboardManager's plain lists.

#include "engine/Object.h"
#include "engine/ui/ScrollerCellView.h"
#include "online/ScrollerData.h"

#include <memory>
#include <string>

namespace qt {

class Sprite;
class Text;
class UIImage;

class LeaderboardPanelScore : public ScrollerCellView {
public:
    /// The row template the rankings are made of.
    static constexpr const char* Template = "LeaderboardPanelScore";

    Ref<Text> rank;
    Ref<UIImage> avatar;
    Ref<Text> username;
    Ref<Text> score;
    /// Shown while the row has no picture of its own.
    std::shared_ptr<Sprite> defaultImage;

    /// Name, score text and rank text of the row.
    void SetData(const ScrollerData& row);
    void SetImage(std::shared_ptr<Sprite> picture);
    void SetDefaultImage();
    /// Name, and score and rank in decimal; then fetches the picture at `avatar`.
    void SetAttribute(int rankID, const std::string& avatarUrl, const std::string& name, int scoreValue);
    /// Fetches the row's picture into this view; a failed download clears the picture.
    void LoadImage(const ScrollerData& row);

private:
    void LoadImage(const std::string& address);
};

} // namespace qt
