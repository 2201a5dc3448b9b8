/*
 * Builds a menu-like scene from JSON templates and gives it a little behaviour. Small helpers
 * return template nodes, which Backdrop, Menu and Dialog nest into three canvases.
 * BuildWidgetsDemo registers the widget types, instantiates the three trees and adds one driver
 * component to the menu root. The driver owns the fighters and the selected index: the list calls
 * back into it to fill recycled rows, and a click on a row changes the selection and refreshes the
 * list. Node names tie the templates to the code, because widgets are found by path.
 */
#include "app/demo/WidgetsDemo.h"

#include <SDL.h>
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/render/Textures.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Widgets.h"

namespace bx {

namespace {

// Used for the data, the caption and the list's item count alike, so that the three agree.
constexpr int kFighters = 100;

// --- Template pieces ----------------------------------------------------------------------------

Json Rect(Json fields) {
    fields["type"] = "RectTransform";
    return fields;
}

// The children key is left out when there are none. Callers wrap even a single child in
// Json::array, because a brace list holding one Json can be read as a copy of that Json instead of
// a one-element array.
Json Node(std::string name, Json components, Json children = Json::array()) {
    Json node{{"name", std::move(name)}, {"components", std::move(components)}};
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

// Completes the caller's style: type, text and size overwrite what it holds, while valign becomes
// middle only when absent, so the dialog's Message keeps its own top.
Json Label(std::string name, std::string text, float size, Json rect, Json style = Json::object()) {
    style["type"] = "TextWidget";
    style["text"] = std::move(text);
    style["size"] = size;
    if (!style.contains("valign")) style["valign"] = "middle";
    return Node(std::move(name), Json::array({Rect(std::move(rect)), style}));
}

Json Stretch() {
    return Json{{"stretch", true}};
}

// Menu counts on the height of 64: five buttons and four gaps of 14 make 5 * 64 + 4 * 14 = 376,
// the height of its column. With enabled false the colours passed here stay the same and only
// interactable changes.
Json MenuButton(std::string name, std::string text, const char* top, const char* bottom, const char* ink,
                bool enabled = true) {
    Json label =
        Label("Label", std::move(text), 28, Stretch(), {{"bold", true}, {"align", "center"}, {"color", ink}});
    return Node(std::move(name),
                Json::array({Rect({{"size", {340, 64}}}),
                             {{"type", "Image"},
                              {"color", top},
                              {"colorBottom", bottom},
                              {"cornerRadius", 16},
                              {"outlineWidth", 2},
                              {"outlineColor", {1, 1, 1, 0.18}}},
                             {{"type", "Button"}, {"interactable", enabled}}}),
                Json::array({label}));
}

// Reserves no room for a title. Content that goes below a CardTitle, which ends at 18 + 32 = 50,
// sets its own top offset of 62.
Json Card(std::string name, Json rect, Json children) {
    return Node(std::move(name),
                Json::array({Rect(std::move(rect)),
                             {{"type", "Image"},
                              {"color", "#1C2133"},
                              {"colorBottom", "#141826"},
                              {"cornerRadius", 20},
                              {"outlineWidth", 2},
                              {"outlineColor", {1, 1, 1, 0.08}}}}),
                std::move(children));
}

// The anchors span the parent's width, so the size is a difference from it: -48 with a position of
// 24 leaves 24 on both sides. In the 360-wide settings card the title is 312 wide.
Json CardTitle(std::string text) {
    return Label("Title", std::move(text), 22,
                 {{"anchorMin", {0, 0}},
                  {"anchorMax", {1, 0}},
                  {"pivot", {0, 0}},
                  {"position", {24, 18}},
                  {"size", {-48, 32}}},
                 {{"bold", true}, {"color", "#8E9BC7"}});
}

// The row has no layout group, so the control must anchor itself to the right edge, as Switch and
// the language drop-down do.
Json SettingRow(std::string name, std::string text, Json control) {
    Json label =
        Label("Label", std::move(text), 24,
              {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"offsetMin", {0, 0}}, {"offsetMax", {-120, 0}}},
              {{"color", "#E8ECFA"}});
    return Node(std::move(name), Json::array({Rect({{"size", {312, 52}}})}), Json::array({label, control}));
}

Json Switch(bool on) {
    return Node(
        "Switch",
        Json::array(
            {Rect(
                 {{"anchorMin", {1, 0.5}}, {"anchorMax", {1, 0.5}}, {"pivot", {1, 0.5}}, {"size", {76, 38}}}),
             {{"type", "Toggle"}, {"isOn", on}}}));
}

// All three images turn raycastTarget off, so decoration that covers the whole canvas does not
// catch the pointer.
Json Backdrop() {
    Json glowA = Node("GlowA", Json::array({Rect({{"anchorMin", {0, 0}},
                                                  {"anchorMax", {0, 0}},
                                                  {"position", {200, 120}},
                                                  {"size", {720, 560}}}),
                                            {{"type", "Image"},
                                             {"shape", "ellipse"},
                                             {"color", {0.35, 0.25, 0.75, 0.10}},
                                             {"raycastTarget", false}}}));
    Json floor =
        Node("Floor",
             Json::array(
                 {Rect({{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"size", {0, 6}}}),
                  {{"type", "Image"},
                   {"color", "#F7A531"},
                   {"colorBottom", "#B84A12"},
                   {"raycastTarget", false}}}));
    return Node("Backdrop",
                Json::array({{{"type", "Canvas"}, {"layer", "Background"}},
                             Rect(Stretch()),
                             {{"type", "Image"},
                              {"color", "#161A2C"},
                              {"colorBottom", "#07080E"},
                              {"raycastTarget", false}}}),
                Json::array({glowA, floor}));
}

// The left part uses fixed positions that depend on each other: the buttons span x 60 to 400, the
// settings card starts at 440 and ends at y 176 + 326 = 502, and the gauge card starts at y 522.
// The fighters card hangs on the right edge instead. BuildWidgetsDemo finds the ring, the
// percentage and the list by the names given here, so a rename has to be made in both places.
Json Menu() {
    Json header =
        Node("Header",
             Json::array({Rect({{"anchorMin", {0, 0}},
                                {"anchorMax", {0, 0}},
                                {"pivot", {0, 0}},
                                {"position", {60, 34}},
                                {"size", {720, 120}}})}),
             Json::array(
                 {Label("Title", "BRAWLIX", 76,
                        {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"pivot", {0, 0}}, {"size", {0, 86}}},
                        {{"bold", true}, {"color", "#FFD25A"}, {"outline", 4}, {"outlineColor", "#5A2A06"}}),
                  Label("Subtitle", "MENUS · WIDGET TOOLKIT", 22,
                        {{"anchorMin", {0, 0}},
                         {"anchorMax", {1, 0}},
                         {"pivot", {0, 0}},
                         {"position", {4, 88}},
                         {"size", {0, 28}}},
                        {{"color", "#8E9BC7"}})}));

    Json buttons = Node(
        "Buttons",
        Json::array({Rect({{"anchorMin", {0, 0}},
                           {"anchorMax", {0, 0}},
                           {"pivot", {0, 0}},
                           {"position", {60, 176}},
                           {"size", {340, 376}}}),
                     {{"type", "LayoutGroup"}, {"kind", "column"}, {"spacing", 14}, {"stretchCross", true}}}),
        Json::array({MenuButton("Play", "PLAY", "#FFC24A", "#E8641A", "#2A1204"),
                     MenuButton("Versus", "VERSUS", "#3B4A7A", "#27315A", "#F2F4FF"),
                     MenuButton("Training", "TRAINING", "#3B4A7A", "#27315A", "#F2F4FF"),
                     MenuButton("Tournament", "TOURNAMENT", "#3B4A7A", "#27315A", "#F2F4FF", false),
                     MenuButton("Settings", "SETTINGS", "#3B4A7A", "#27315A", "#F2F4FF")}));

    Json language = Node(
        "Language", Json::array({Rect({{"anchorMin", {1, 0.5}},
                                       {"anchorMax", {1, 0.5}},
                                       {"pivot", {1, 0.5}},
                                       {"size", {168, 44}}}),
                                 {{"type", "Dropdown"},
                                  {"options", {"English", "Español", "Português", "Français", "Italiano"}},
                                  {"value", 0},
                                  {"textSize", 21},
                                  {"optionHeight", 44}}}));
    // The offsets leave 312 by 248 inside the 360 by 326 card. Four rows of 52 with three gaps of
    // 10 take 238, so a fifth row needs a taller card.
    Json settingsRows = Node(
        "Rows",
        Json::array({Rect({{"stretch", true}, {"offsetMin", {24, 62}}, {"offsetMax", {-24, -16}}}),
                     {{"type", "LayoutGroup"}, {"kind", "column"}, {"spacing", 10}, {"stretchCross", true}}}),
        Json::array({SettingRow("Sound", "Sound", Switch(true)), SettingRow("Music", "Music", Switch(false)),
                     SettingRow("Vibration", "Vibration", Switch(true)),
                     SettingRow("LanguageRow", "Language", language)}));
    Json settings = Card("SettingsCard",
                         {{"anchorMin", {0, 0}},
                          {"anchorMax", {0, 0}},
                          {"pivot", {0, 0}},
                          {"position", {440, 176}},
                          {"size", {360, 326}}},
                         Json::array({CardTitle("SETTINGS"), settingsRows}));

    // Two rings of the same width lie on each other: a full dark track and the radial fill. The
    // 0.7 and the 70% are only starting values, which the driver's Update replaces.
    Json ringBack = Node(
        "RingBack",
        Json::array({Rect({{"anchorMin", {0, 0}},
                           {"anchorMax", {0, 0}},
                           {"pivot", {0, 0}},
                           {"position", {20, 58}},
                           {"size", {94, 94}}}),
                     {{"type", "Image"}, {"shape", "ellipse"}, {"ringWidth", 12}, {"color", "#2A3150"}}}),
        Json::array({Node("Ring", Json::array({Rect(Stretch()),
                                               {{"type", "Image"},
                                                {"shape", "ellipse"},
                                                {"fill", "radial"},
                                                {"fillAmount", 0.7},
                                                {"ringWidth", 12},
                                                {"color", "#FFD25A"},
                                                {"colorBottom", "#F0561E"}}})),
                     Label("Percent", "70%", 24, Stretch(),
                           {{"bold", true}, {"align", "center"}, {"color", "#FFFFFF"}})}));
    // Common base of the three lines beside the ring. Their x of 130 leaves 16 after the ring's
    // end at 20 + 94 = 114, and the size of -150 makes them 228 - 150 = 78 wide, with 20 left on
    // the right.
    Json column = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"pivot", {0, 0}}};
    Json level = column, exp = column, barRect = column;
    // update merges position and size into each copy and keeps the anchors already there.
    level.update({{"position", {130, 66}}, {"size", {-150, 26}}});
    exp.update({{"position", {130, 94}}, {"size", {-150, 22}}});
    barRect.update({{"position", {130, 126}}, {"size", {-150, 12}}});
    Json gaugeText = Label("Level", "LV. 12", 19, level, {{"bold", true}, {"color", "#F2F4FF"}});
    Json gaugeExp = Label("Exp", "EXP 62%", 16, exp, {{"color", "#8E9BC7"}});
    // The driver does not animate this bar: its 0.62 and the text "EXP 62%" are both fixed and
    // have to be changed together.
    Json bar =
        Node("ExpBar",
             Json::array({Rect(barRect), {{"type", "Image"}, {"color", "#2A3150"}, {"cornerRadius", 6}}}),
             Json::array({Node("Fill", Json::array({Rect(Stretch()),
                                                    {{"type", "Image"},
                                                     {"fill", "horizontal"},
                                                     {"fillAmount", 0.62},
                                                     {"cornerRadius", 6},
                                                     {"color", "#55E08A"},
                                                     {"colorBottom", "#23A05A"}}}))}));
    Json gauge = Card("GaugeCard",
                      {{"anchorMin", {0, 0}},
                       {"anchorMax", {0, 0}},
                       {"pivot", {0, 0}},
                       {"position", {572, 522}},
                       {"size", {228, 168}}},
                      Json::array({CardTitle("POWER"), ringBack, gaugeText, gaugeExp, bar}));

    // itemHeight matches the height of 68 in Row's rectangle. With the spacing of 8 it gives the
    // pitch of 76 that the starting scroll offset is computed from.
    Json list =
        Node("List",
             Json::array(
                 {Rect({{"stretch", true}, {"offsetMin", {12, 62}}, {"offsetMax", {-12, -12}}}),
                  {{"type", "ScrollList"}, {"itemHeight", 68}, {"spacing", 8}, {"padding", {4, 4, 10, 4}}}}));
    Json count = Label("Count", fmt::format("{} fighters", kFighters), 18,
                       {{"anchorMin", {1, 0}},
                        {"anchorMax", {1, 0}},
                        {"pivot", {1, 0}},
                        {"position", {-24, 20}},
                        {"size", {200, 30}}},
                       {{"align", "right"}, {"color", "#6F7AA3"}});
    // Stretched along the right edge: the height is the canvas height less 64, so a position of 34
    // leaves 30 at the other end. A taller canvas shows more rows, not larger ones.
    Json fighters = Card("FightersCard",
                         {{"anchorMin", {1, 0}},
                          {"anchorMax", {1, 1}},
                          {"pivot", {1, 0}},
                          {"position", {-60, 34}},
                          {"size", {380, -64}}},
                         Json::array({CardTitle("FIGHTERS"), count, list}));

    return Node("Menu", Json::array({{{"type", "Canvas"}, {"layer", "Menus"}}, Rect(Stretch())}),
                Json::array({header, buttons, settings, gauge, fighters}));
}

// A canvas of its own on the Dialogs layer keeps the panel apart from the menu it partly covers.
// The panel spans x 236 to 552 and y 506 to 690, the last menu button x 60 to 400 and y 488 to
// 552, so they share an area of 164 by 46.
Json Dialog() {
    // Equal offsets at both corners shift the shadow by (6, 10) without resizing it. With
    // raycastTarget off, the strip that sticks out past Body does not catch presses.
    Json shadow =
        Node("Shadow", Json::array({Rect({{"stretch", true}, {"offsetMin", {6, 10}}, {"offsetMax", {6, 10}}}),
                                    {{"type", "Image"},
                                     {"color", {0, 0, 0, 0.45}},
                                     {"cornerRadius", 22},
                                     {"raycastTarget", false}}}));
    Json body = Node("Body", Json::array({Rect(Stretch()),
                                          {{"type", "Image"},
                                           {"color", "#2B3356"},
                                           {"colorBottom", "#1B2140"},
                                           {"cornerRadius", 22},
                                           {"outlineWidth", 3},
                                           {"outlineColor", "#FFD25A"}}}));
    Json title = Label("Title", "DAILY REWARD", 26,
                       {{"anchorMin", {0, 0}},
                        {"anchorMax", {1, 0}},
                        {"pivot", {0, 0}},
                        {"position", {24, 16}},
                        {"size", {-48, 34}}},
                       {{"bold", true}, {"color", "#FFD25A"}});
    Json message = Label("Message", "Day 3: 500 zeni are waiting for you.", 20,
                         {{"anchorMin", {0, 0}},
                          {"anchorMax", {1, 0}},
                          {"pivot", {0, 0}},
                          {"position", {24, 54}},
                          {"size", {-48, 56}}},
                         {{"color", "#DDE2F5"}, {"valign", "top"}});
    // Held to the panel's far corner: it starts at y 184 - 18 - 50 = 116, just after the message's
    // end at 54 + 56 = 110.
    Json claim =
        Node("Claim",
             Json::array(
                 {Rect({{"anchorMin", {1, 1}},
                        {"anchorMax", {1, 1}},
                        {"pivot", {1, 1}},
                        {"position", {-22, -18}},
                        {"size", {150, 50}}}),
                  {{"type", "Image"}, {"color", "#66E596"}, {"colorBottom", "#1F9D55"}, {"cornerRadius", 14}},
                  {{"type", "Button"}}}),
             Json::array({Label("Label", "CLAIM", 24, Stretch(),
                                {{"bold", true}, {"align", "center"}, {"color", "#0C2A17"}})}));
    Json panel = Node("Panel",
                      Json::array({Rect({{"anchorMin", {0, 0}},
                                         {"anchorMax", {0, 0}},
                                         {"pivot", {0, 0}},
                                         {"position", {236, 506}},
                                         {"size", {316, 184}}}),
                                   {{"type", "CanvasGroup"}}}),
                      Json::array({shadow, body, title, message, claim}));
    return Node("Dialog", Json::array({{{"type", "Canvas"}, {"layer", "Dialogs"}}, Rect(Stretch())}),
                Json::array({panel}));
}

// Template of one recycled row. The texts are empty and the avatar has no texture because Bind
// fills them in, finding the children by the names Avatar, Name and Level. Bind also replaces the
// background colour given here.
Json Row() {
    // The avatar stays out of hit testing, so that a press on it goes to the row's Button.
    Json avatar = Node("Avatar", Json::array({Rect({{"anchorMin", {0, 0.5}},
                                                    {"anchorMax", {0, 0.5}},
                                                    {"pivot", {0, 0.5}},
                                                    {"position", {10, 0}},
                                                    {"size", {50, 50}}}),
                                              {{"type", "Image"}, {"raycastTarget", false}}}));
    Json name = Label(
        "Name", "", 23,
        {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"offsetMin", {74, 0}}, {"offsetMax", {-110, 0}}},
        {{"bold", true}, {"color", "#F2F4FF"}, {"wrap", false}});
    Json level = Label("Level", "", 18,
                       {{"anchorMin", {1, 0}},
                        {"anchorMax", {1, 1}},
                        {"pivot", {1, 0.5}},
                        {"position", {-16, 0}},
                        {"size", {100, 0}}},
                       {{"align", "right"}, {"color", "#8E9BC7"}});
    return Node("Row",
                Json::array({Rect({{"size", {300, 68}}}),
                             {{"type", "Image"}, {"color", "#262C44"}, {"cornerRadius", 14}},
                             {{"type", "Button"}}}),
                Json::array({avatar, name, level}));
}

// A soft white disc with a light from the upper left, tinted per fighter.
TextureId AvatarTexture() {
    // One texture serves all avatars and is built on first use. The static lasts as long as the
    // program, so the Valid test is there to build a new texture when the stored id no longer
    // names a live one.
    static TextureId id = 0;
    if (id != 0 && Textures::Valid(id)) return id;
    constexpr int n = 64;
    std::vector<uint32_t> pixels(n * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to the range -1 to 1, so that a disc of radius 1 just touches the
            // texture's edges: x = 0 gives 0.5 / 64 * 2 - 1 = -0.984.
            float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // One unit of d is 32 pixels, so this is the distance inside the rim in pixels,
            // clamped to 1, which gives a soft edge one pixel wide. Half a pixel inside, d = 0.984
            // gives about 0.5; the corners give 0.
            float a = Clamp01((1 - d) * n * 0.5f);
            // Brightest around (-0.4, -0.45), then falling by 0.45 per unit of distance. The
            // disc's centre is 0.602 away and gets about 0.78.
            float light =
                Clamp01(1.05f - 0.45f * std::sqrt((dx + 0.4f) * (dx + 0.4f) + (dy + 0.45f) * (dy + 0.45f)));
            // Darkens the outer 0.14 of the radius, a rim of about 4.5 pixels.
            float ring = d > 0.86f ? 0.75f : 1.0f;
            auto c = static_cast<uint8_t>(255 * light * ring);
            auto alpha = static_cast<uint8_t>(255 * a);
            // Equal channels keep the texture grey, so the hue comes from the Image's colour
            // alone. Copying bytes fixes their order in memory whatever the machine's endianness.
            uint8_t bytes[4] = {c, c, c, alpha};
            std::memcpy(&pixels[y * n + x], bytes, 4);
        }
    }
    id = Textures::FromPixels(n, n, pixels.data());
    return id;
}

struct Fighter {
    std::string name;
    int level;
    bool locked;
    Color color;
};

// Nothing here is random, so each run lists the same fighters. Index 13 takes kFirst[3] and
// kLast[(1 + 39) % 10], which is entry 0, and becomes "Vexron" with level 1 + 481 % 60 = 2.
std::vector<Fighter> MakeFighters() {
    static constexpr std::array<const char*, 10> kFirst = {"Kai",  "Zen", "Rho", "Vex",  "Tyr",
                                                           "Mira", "Oro", "Sol", "Juno", "Kes"};
    static constexpr std::array<const char*, 10> kLast = {"ron", "ka",  "dar", "lix", "mon",
                                                          "ra",  "vin", "to",  "sa",  "gar"};
    std::vector<Fighter> out;
    for (int i = 0; i < kFighters; ++i) {
        Fighter f;
        // The ten indices that share a first name differ in their tens digit, which shifts the
        // ending by one each time, so no name repeats among the 100.
        f.name = fmt::format("{}{}", kFirst[i % 10], kLast[(i / 10 + i * 3) % 10]);
        // 37 and 60 have no common factor, so any 60 consecutive indices get 60 different levels
        // from 1 to 60, in a scattered order.
        f.level = 1 + (i * 37) % 60;
        f.locked = i % 4 == 3;
        // Three shifted ramps turn a hue from 0 to 6 into red, green and blue. Index 1 has hue
        // 0.822 and gives r = 1, g = 0.822, b = 0; the mix below then lifts each channel to at
        // least 0.45, so no tint is dark.
        float hue = std::fmod(static_cast<float>(i) * 0.137f, 1.0f) * 6;
        float r = Clamp01(std::fabs(hue - 3) - 1), g = Clamp01(2 - std::fabs(hue - 2)),
              b = Clamp01(2 - std::fabs(hue - 4));
        f.color = {0.45f + 0.55f * r, 0.45f + 0.55f * g, 0.45f + 0.55f * b, 1};
        out.push_back(std::move(f));
    }
    return out;
}

// Drives the gauge and keeps the list's selection: the demo's only behaviour.
class WidgetsDemoDriver : public Component {
public:
    // These widgets belong to the menu's tree, not to the driver. They are null until
    // BuildWidgetsDemo fills them in after AddComponent.
    Image* ring = nullptr;
    TextWidget* percent = nullptr;
    ScrollList* list = nullptr;
    // Needs an entry for each index the list can ask for, since Bind does not check the range.
    std::vector<Fighter> fighters;
    // An index into fighters, not a row slot, so the highlight stays with the fighter while rows
    // are recycled.
    int selected = 2;

    // A recycled row still carries what its last fighter left, so each property that can differ is
    // written both ways: greyscale goes back to false and outlineWidth back to 0. Something set
    // only for a locked or chosen fighter would show up on the row's next one.
    void Bind(GameObject& row, int index) {
        const Fighter& f = fighters[index];
        row.FindChild("Name")->GetComponent<TextWidget>()->SetText(f.name);
        row.FindChild("Level")->GetComponent<TextWidget>()->SetText(
            f.locked ? "LOCKED" : fmt::format("Lv. {}", f.level));
        Image* avatar = row.FindChild("Avatar")->GetComponent<Image>();
        avatar->SetTexture(AvatarTexture());
        avatar->color = f.color;
        avatar->greyscale = f.locked;
        Image* back = row.GetComponent<Image>();
        bool chosen = index == selected;
        // The stripes follow the fighter's index, so they move with the content while scrolling.
        back->color = chosen ? Color{0.36f, 0.27f, 0.14f, 1}
                             : (index % 2 ? Color{0.14f, 0.16f, 0.25f, 1} : Color{0.16f, 0.19f, 0.29f, 1});
        back->outlineWidth = chosen ? 2.0f : 0.0f;
        back->outlineColor = {1.0f, 0.78f, 0.3f, 1};
    }

protected:
    void Update() override {
        // A slow charge and release, from the world's own clock: the same frame looks the same.
        float t = static_cast<float>(world().time().unscaledTime);
        // Swings between 0.20 and 0.90 once in about 7 seconds (2 pi / 0.9). At time 0 it is
        // 0.653, shown as 65%.
        float fill = 0.55f + 0.35f * std::sin(t * 0.9f + 0.3f);
        if (ring) ring->SetFillAmount(fill);
        int shown = static_cast<int>(std::lround(fill * 100));
        // The ring is set on each update, but the text is rebuilt only when the whole percentage
        // changes.
        if (percent && shown != shownPercent_) {
            shownPercent_ = shown;
            percent->SetText(fmt::format("{}%", shown));
        }
    }

private:
    // -1 lies outside the 20 to 90 that can be shown, so the first Update with a percent widget
    // sets its text.
    int shownPercent_ = -1;
};

}  // namespace

void BuildWidgetsDemo(World& world) {
    // Comes first because the templates name their components by type.
    RegisterWidgetComponents(ComponentRegistry::Shared());
    Templates::InstantiateJson(world, Backdrop(), "WidgetsDemo/Backdrop");
    GameObject* menu = Templates::InstantiateJson(world, Menu(), "WidgetsDemo/Menu");
    Templates::InstantiateJson(world, Dialog(), "WidgetsDemo/Dialog");
    // The driver lives on the menu, so without it the rest of the set-up is skipped, the wheel
    // listener included.
    if (!menu) return;

    auto* driver = menu->AddComponent<WidgetsDemoDriver>();
    // Filled before the list gets its item count, so that Bind has data for any index.
    driver->fighters = MakeFighters();
    // The lookups are dereferenced at once, so these paths must match the node names in Menu
    // exactly.
    driver->ring = menu->FindChild("GaugeCard/RingBack/Ring")->GetComponent<Image>();
    driver->percent = menu->FindChild("GaugeCard/RingBack/Percent")->GetComponent<TextWidget>();

    ScrollList* list = menu->FindChild("FightersCard/List")->GetComponent<ScrollList>();
    driver->list = list;
    static const Json rowTemplate = Row();
    // Makes the row objects; the binder below fills them. The raw pointers can be captured because
    // the list is a descendant of the menu object that holds the driver.
    list->SetFactory([driver, list](GameObject& parent) {
        GameObject* row = Templates::InstantiateJson(parent.world(), rowTemplate, "WidgetsDemo/Row", &parent);
        if (!row) return row;
        ObjectHandle handle = row->handle();
        // A row shows different fighters over time, so the click cannot capture an index. It finds
        // its own row by handle and asks the list which index is bound there now.
        row->GetComponent<Button>()->onClick.Add([driver, list, handle] {
            for (int i = 0; i < list->rowCount(); ++i) {
                GameObject* r = list->row(i);
                if (r && r->handle() == handle) driver->selected = list->boundIndex(i);
            }
            // Has the rows bound again, so that the old selection loses its highlight and the new
            // one gains it.
            list->Refresh();
        });
        return row;
    });
    list->SetBinder([driver](GameObject& row, int index) { driver->Bind(row, index); });
    list->SetItemCount(kFighters);
    // 76 is the pitch of the rows, 68 plus a spacing of 8, and 1.45 of them make an offset of
    // 110.2. It has to follow when either value in Menu changes.
    list->SetScrollOffset(76 * 1.45f);  // start part-way down: the clipped rows show at both edges

    // The window loop does not route the mouse wheel: the demo does, through the canvases.
    if (Application* app = Application::Current()) {
        app->AddEventListener([app](const SDL_Event& event) {
            if (event.type != SDL_MOUSEWHEEL) return;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            Vec2 p;
            // The mouse position is in window coordinates, while the canvases are hit-tested in
            // their own, so it is converted before the dispatch.
            app->WindowToCanvas(static_cast<float>(x), static_cast<float>(y), p.x, p.y);
            Canvas::DispatchWheel(p, static_cast<float>(event.wheel.y));
        });
    }
}

}  // namespace bx
