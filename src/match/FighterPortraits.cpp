/*
 * Draws a fighter's picture off screen from its own skeleton and turns it into pixels or PNG
 * files. List walks the fighter table and works out which pictures there are, with the image name,
 * skin, body and hue of each. Render, shared by the avatar and the card, poses the skeleton,
 * measures the posed figure, picks a view box around it, and draws ground, glow and figure through
 * one transform from skeleton space to canvas. Write runs Render for both shapes and saves the
 * results. The bones are placed twice, first in skeleton space for measuring and then on the
 * canvas for drawing, so whatever reads bone positions must do it between the two.
 */
#include "match/FighterPortraits.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <system_error>

#include "fighter/animation/BonvexAnimator.h"
#include "fighter/data/CharacterInfoLibrary.h"
#include "flow/ConfigTables.h"
#include "match/FighterSandbox.h"
#include "platform/log/Log.h"
#include "platform/render/OffscreenImage.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonDraw.h"
#include "platform/skeleton/SkeletonPose.h"
#include "platform/text/Text.h"

namespace {

auto& Log() {
    static auto& log = bx::log::Get("ui");
    return log;
}

// The random entry's look: a slate silhouette on a dusk-blue ground, a gold "?" over it.
constexpr bx::Color kRandomHue{0.62f, 0.70f, 0.95f, 1};
// Replaces the skin's colours as a flat tint, so the random entry shows only an outline shape.
constexpr bx::Color kSilhouette{0.05f, 0.06f, 0.11f, 1};
constexpr bx::Color kQuestionMark{0.98f, 0.80f, 0.30f, 1};

// Brightness only: alpha is kept as it is, and each channel is clamped so a factor above 1 cannot
// leave the 0 to 1 range.
bx::Color Scaled(bx::Color c, float s) {
    return {bx::Clamp01(c.r * s), bx::Clamp01(c.g * s), bx::Clamp01(c.b * s), c.a};
}

// Alpha is forced to 1 because the results paint the ground, which has to cover the whole canvas.
bx::Color Mixed(bx::Color a, bx::Color b, float t) {
    bx::Color c = bx::Lerp(a, b, t);
    c.a = 1;
    return c;
}

// A box of skeleton space (y up).
struct Box {
    // Starts inside out, with min above max, so the first point added becomes both corners and
    // needs no special case.
    bx::Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    bx::Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    // True until a point is added. A single point gives a box of zero size that does not count as
    // empty.
    bool empty() const { return min.x > max.x || min.y > max.y; }
    void Add(bx::Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bx::Vec2 centre() const { return (min + max) * 0.5f; }
    bx::Vec2 size() const { return max - min; }
};

// The view box (skeleton space) of the head and shoulders: the head a little above the middle,
// the shoulders along the bottom.
Box HeadAndShoulders(const bx::SkeletonPose& pose, const Box& figure) {
    const bx::SkeletonData& data = *pose.data();
    const int head = data.FindBone("head");
    Box view;
    if (head < 0) {
        // A body without a head bone: its top third.
        const float side = figure.size().y / 3;
        // Square flush with the top of the figure. A figure from y 0 to 90 gives a side of 30 and
        // a centre at 75, so the view runs from 60 to 90.
        const bx::Vec2 c{figure.centre().x, figure.max.y - side / 2};
        view.Add(c - bx::Vec2{side, side} * 0.5f);
        view.Add(c + bx::Vec2{side, side} * 0.5f);
        return view;
    }
    const bx::Vec2 origin = pose.BoneOrigin(head), tip = pose.BoneTip(head);
    const bx::Vec2 centre = (origin + tip) * 0.5f;
    // The floor of 0.05 keeps the view from shrinking to nothing when the head bone has no length;
    // ViewTransform divides by the view's width.
    const float radius = std::max(0.05f, Distance(origin, tip) / 2);
    const float side = radius * 5.4f;
    // Moving the centre down by 0.6 of a radius puts the shoulders in view: with a side of 5.4
    // radii, the box reaches 2.1 radii above the head's centre and 3.3 below it.
    const bx::Vec2 c = centre + bx::Vec2{-0.1f * radius, -0.6f * radius};
    view.Add(c - bx::Vec2{side, side} * 0.5f);
    view.Add(c + bx::Vec2{side, side} * 0.5f);
    return view;
}

// The whole figure with a margin, widened or heightened to the card's shape, feet near the bottom.
Box WholeBody(const Box& figure, float aspect) {
    const bx::Vec2 size = figure.size();
    // Takes the larger of two heights: the figure's own plus 14%, or the one whose matching width
    // holds the figure's width plus 14%. For a figure 100 wide and 120 tall at aspect 2/3, that is
    // 136.8 against 171, so the view becomes 171 high and 114 wide.
    float h = std::max(size.y * 1.14f, size.x * 1.14f / aspect);
    float w = h * aspect;
    // Places the bottom edge 5% of the figure's height under its lowest point, whatever h is. All
    // remaining spare height ends up above the head.
    const bx::Vec2 c{figure.centre().x, figure.min.y - size.y * 0.05f + h / 2};
    Box view;
    view.Add(c - bx::Vec2{w, h} * 0.5f);
    view.Add(c + bx::Vec2{w, h} * 0.5f);
    return view;
}

// Maps skeleton space (y up) onto the picture's canvas (y down): the view box fills it.
bx::BoneTransform ViewTransform(const Box& view, bx::Vec2 canvas) {
    // One scale for both axes, taken from the width alone, so the view must have the canvas's
    // proportions or its height will not fit. A view from x 10 to 60 on a canvas 100 wide gives s
    // = 2, and x 10 lands on 0. The negative d flips y, which puts the view's top edge at canvas y
    // 0.
    const float s = canvas.x / view.size().x;
    bx::BoneTransform t;
    t.a = s;
    t.d = -s;
    t.x = -view.min.x * s;
    t.y = view.max.y * s;
    return t;
}

}  // namespace

// Portraits take their skeleton list from the fighters' animator, so a body index picks from the
// same list in both places.
PortraitSettings::PortraitSettings() : skeletons(BonvexAnimator::DefaultSkeletons()) {}

bool FighterPortraits::List(const ConfigFighter& table, const std::string& fighter,
                            std::vector<FighterPortrait>& out, std::string& error) {
    // Cleared before the name is checked, so a failed call leaves an empty list and not the
    // previous one.
    out.clear();
    // The random key is tested before the table is searched, so no table lookup happens for it and
    // the loop below is skipped entirely.
    const bool onlyRandom = fighter == kRandomKey;
    int only = -1;
    if (!fighter.empty() && !onlyRandom) {
        only = FighterSandbox::FindFighter(table, fighter);
        if (only < 0) {
            error = "no fighter '" + fighter + "' in the fighter table (a key, display name or index; or " +
                    std::string(kRandomKey) + ")";
            return false;
        }
    }
    for (size_t i = 0; i < table.records.size() && !onlyRandom; ++i) {
        if (only >= 0 && static_cast<int>(i) != only) continue;
        const ConfigFighterRecord& record = table.records[i];
        // Only the value 1 selects the alternative skeleton; any other id falls back to the
        // standard body.
        const int body = record.skin_texture_id == 1 ? 1 : 0;
        const std::vector<std::string> levels = record.GetLevelData();
        FighterPortrait main{record.name, record.image, record.skin_name, body};
        // The hue comes from the first power level. A fighter without levels keeps the default
        // white.
        if (!levels.empty()) main.kiColor = CharacterInfoLibrary::Load(levels.front())->kiColor;
        out.push_back(main);
        // A power level with an avatar of its own is drawn in that level's skin.
        for (const std::string& level : levels) {
            const CharacterInfo* info = CharacterInfoLibrary::Load(level);
            // Compares with everything listed so far, including the main picture just added and
            // the pictures of earlier fighters, because the image is the file name and one name
            // can hold one picture. With a main image "a" and level avatars "a", "b", "b", only
            // "a" and "b" are listed.
            const bool listed = std::any_of(
                out.begin(), out.end(), [&](const FighterPortrait& p) { return p.image == info->AvataName; });
            if (info->AvataName.empty() || listed) continue;
            out.push_back(
                {record.name, info->AvataName, info->animatorController, body, info->kiColor, false});
        }
    }
    // Still -1 in two cases, the whole table and the random key alone, and both want the random
    // entry.
    if (only < 0) {
        FighterPortrait random;
        random.image = kRandomImage;
        random.kiColor = kRandomHue;
        random.random = true;
        out.push_back(random);
    }
    return true;
}

bool FighterPortraits::RenderAvatar(const FighterPortrait& portrait, bx::RgbaImage& out) const {
    return Render(portrait, false, out);
}

bool FighterPortraits::RenderCard(const FighterPortrait& portrait, bx::RgbaImage& out) const {
    return Render(portrait, true, out);
}

// Every early return leaves before anything is drawn into out. A missing skin or animation does
// not stop the picture; a missing skeleton, an empty figure or an unusable off-screen image does.
bool FighterPortraits::Render(const FighterPortrait& portrait, bool card, bx::RgbaImage& out) const {
    const std::string who = portrait.random ? "the random entry" : "fighter " + portrait.fighter;
    // Negative bodies become 0 before the cast, which would otherwise wrap them to a huge index.
    const size_t body = static_cast<size_t>(std::max(0, portrait.body));
    if (body >= settings.skeletons.size()) {
        Log().error("{} ({}): no skeleton listed for body {}; no portrait drawn", who, portrait.image, body);
        return false;
    }
    const std::string& path = settings.skeletons[body];
    auto data = bx::SkeletonData::Load(path);  // cached; a failed load is logged there too
    if (!data) {
        Log().error("{} ({}): its skeleton '{}' could not be loaded; no portrait drawn", who, portrait.image,
                    path);
        return false;
    }

    bx::SkeletonPose pose;
    pose.Init(data);
    if (!portrait.skin.empty()) {
        const int skin = data->FindSkin(portrait.skin);
        if (skin < 0)
            Log().error("{}: {} ({}): no skin '{}'; drawn in the default skin", path, who, portrait.image,
                        portrait.skin);
        else
            pose.SetSkin(skin);
    }
    const std::string& animationName = card ? settings.cardAnimation : settings.avatarAnimation;
    if (const int animation = data->FindAnimation(animationName); animation >= 0)
        pose.Apply(data->animations()[static_cast<size_t>(animation)],
                   card ? settings.cardTime : settings.avatarTime);
    else
        Log().warn("{}: no animation '{}'; {} is drawn in its setup pose", path, animationName, who);

    // The figure's extent in skeleton space: everything it draws.
    std::vector<bx::Vec2> scratch;
    scratch.reserve(data->maxPolygonPoints());
    bx::SkeletonDrawOptions options;
    // Must come before the measuring and before HeadAndShoulders, since both read the bones in
    // skeleton space.
    pose.UpdateWorld({});
    Box figure;
    {
        // A throwaway list: only its vertex positions are used, so the box covers the posed and
        // skinned shapes and not merely the bones.
        bx::DrawList measure;
        bx::DrawSkeleton(measure, *data, pose.world(), pose.slots(), options, scratch);
        for (const bx::Vertex& v : measure.vertices()) figure.Add(v.position);
    }
    // Stops here because an inside-out box would give the views a meaningless size.
    if (figure.empty()) {
        Log().error("{}: {} ({}) draws nothing; no portrait drawn", path, who, portrait.image);
        return false;
    }

    const int width = card ? kCardWidth : kAvatarSize, height = card ? kCardHeight : kAvatarSize;
    bx::OffscreenImage image(width, height, kSupersample);
    if (!image.ok()) return false;
    const bx::Vec2 canvas = image.canvasSize();
    const Box view = card ? WholeBody(figure, float(width) / float(height)) : HeadAndShoulders(pose, figure);
    const bx::BoneTransform toCanvas = ViewTransform(view, canvas);
    // The transform has no rotation and equal scales, so this one factor converts any length, such
    // as the shadow's width and the outline.
    const float scale = toCanvas.a;
    auto onCanvas = [&](bx::Vec2 p) { return toCanvas.Apply(p); };

    // The ground: the aura's hue, deep at the bottom and bright behind the head.
    bx::DrawList list;
    bx::DrawState ground;
    ground.space = bx::DrawSpace::Screen;
    const bx::Color hue = portrait.kiColor;
    // The hue is darkened first and then pulled towards slate, so even a vivid aura gives a muted
    // ground. For a white hue, red goes from 0.55 to about 0.41 here and from 0.16 to 0.095 at the
    // bottom.
    const bx::Color top = Mixed(Scaled(hue, 0.55f), bx::Color{0.16f, 0.19f, 0.32f, 1}, 0.35f);
    const bx::Color bottom = Mixed(Scaled(hue, 0.16f), bx::Color{0.03f, 0.04f, 0.08f, 1}, 0.5f);
    list.AddGradientRect(ground, {0, 0}, canvas, top, bottom);
    const int headBone = data->FindBone("head");
    // Read now, while the bones are still in skeleton space; after the second UpdateWorld they are
    // on the canvas and onCanvas would transform them twice.
    const bx::Vec2 headCentre = headBone >= 0 ? (pose.BoneOrigin(headBone) + pose.BoneTip(headBone)) * 0.5f
                                              : bx::Vec2{figure.centre().x, figure.max.y};
    bx::DrawState glow = ground;
    glow.order = 1;
    glow.blend = bx::BlendMode::Additive;
    const float glowRadius = (card ? 0.55f : 0.62f) * std::max(canvas.x, canvas.y);
    list.AddGlow(glow, onCanvas(headCentre), glowRadius, Scaled(hue, 0.55f), 48);
    // A floor shadow under the feet on the card.
    if (card) {
        bx::DrawState shadow = ground;
        shadow.order = 2;
        const bx::Vec2 feet = onCanvas({figure.centre().x, figure.min.y});
        // Half the shadow's width in canvas units; its height is 16% of that. A figure 50 units
        // wide at scale 2 gives 62 to each side and about 10 up and down.
        const float w = figure.size().x * scale * 0.62f;
        bx::Vertex fan[25];
        int indices[72];
        // The centre is 45% black and the 24 rim points are fully transparent, so the shadow fades
        // outwards without a hard edge.
        fan[0] = {feet, {0, 0, 0, 0.45f}, {}};
        for (int i = 0; i < 24; ++i) {
            const float a = float(i) / 24 * 2 * 3.14159265f;
            fan[i + 1] = {feet + bx::Vec2{std::cos(a) * w, std::sin(a) * w * 0.16f}, {0, 0, 0, 0}, {}};
            indices[i * 3] = 0;
            indices[i * 3 + 1] = 1 + i;
            // The modulo closes the ring: the last triangle, with i = 23, ends at rim point 1
            // again.
            indices[i * 3 + 2] = 1 + (i + 1) % 24;
        }
        list.AddTriangles(shadow, fan, indices);
    }

    // The figure, drawn at the picture's scale (its outline keeps its width in skeleton units).
    pose.UpdateWorld(toCanvas);
    // The options were used unchanged for measuring. Space, layer and outline are set only now,
    // when the bones are in canvas units.
    options.state.space = bx::DrawSpace::Screen;
    options.state.layer = 1;
    options.outlineWidth *= scale;
    if (portrait.random) {
        options.flat = true;
        options.tint = kSilhouette;
    }
    bx::DrawSkeleton(list, *data, pose.world(), pose.slots(), options, scratch);

    // The random entry: a large "?" over the face (the avatar) or the chest (the card).
    std::deque<bx::TextLabel> labels;
    if (portrait.random) {
        bx::TextStyle style;
        // Sized by the card's width but by the avatar's height, 62% in both cases.
        style.size = card ? canvas.x * 0.62f : canvas.y * 0.62f;
        style.color = kQuestionMark;
        style.outline = style.size * 0.06f;
        style.outlineColor = bx::Color{0.30f, 0.16f, 0.02f, 1};
        style.align = bx::TextAlign::Center;
        style.valign = bx::TextVAlign::Middle;
        style.wrap = false;
        style.bold = true;
        bx::TextLabel& mark = labels.emplace_back();
        mark.SetStyle(style);
        const bx::Vec2 box{canvas.x, style.size * 1.4f};
        mark.SetBox(box);
        mark.SetText("?");
        // Puts the middle of the text box 42% of the way down. On a canvas 100 high, the avatar's
        // box is 86.8 high and starts at -1.4, so a slightly negative top is normal.
        const bx::Vec2 at{0, canvas.y * 0.42f - box.y / 2};
        bx::DrawState text = ground;
        text.layer = 2;
        mark.Draw(list, text, at);
    }
    return image.Render(list, bx::Color::Black(), out);
}

bool FighterPortraits::Write(const FighterPortrait& portrait, const std::filesystem::path& root) const {
    auto write = [&](std::string_view folder, bool card) {
        // The folder constants end in a slash and the image name gets its extension here, so
        // "avatar_daro" becomes UI/MenuAvatar/avatar_daro.png under root.
        const std::filesystem::path file = root / folder / (portrait.image + ".png");
        std::error_code ec;
        // An existing folder is not an error; the error code is used so that a failure is logged
        // instead of thrown.
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            Log().error("{}: cannot make the folder: {}", file.parent_path().string(), ec.message());
            return false;
        }
        bx::RgbaImage pixels;
        return Render(portrait, card, pixels) && bx::WritePng(pixels, file.string());
    };
    bool ok = write(kAvatarFolder, false);
    // The call stands left of the &&, so the card is still attempted when the avatar has failed,
    // and the result is true only if both were written.
    if (portrait.card) ok = write(kCardFolder, true) && ok;
    return ok;
}
