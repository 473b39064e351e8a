/*
 * Builds the launch screen in code, as a tree of UI objects, and registers the builders as named
 * templates. The launch canvas holds one CanvasGroup page per screen, and an Animator whose states
 * fade one page in and the rest out. Button callbacks reach the LaunchUIController through a
 * shared holder that is filled once the controller exists, so the pages can be built first and the
 * controller gets finished references. Build order is also drawing order, which puts the status
 * bar over the pages and the masks over both. BuildLaunchScene creates just the
 * GlobalInitialization object; RegisterLaunchTemplates makes the canvases, cards and list items
 * available by name.
 */
#include "game/scenes/LaunchScene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/BakedArt.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/config/BattleInfo.h"
#include "game/config/LevelIndexUI.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/Utils.h"
#include "game/scenes/GlobalInitialization.h"
#include "game/ui/ChapterCities.h"
#include "game/ui/CountdownText.h"
#include "game/ui/LaunchMenu.h"
#include "game/ui/LaunchUIController.h"
#include "game/ui/NewBie.h"
#include "game/ui/NewBieNode.h"
#include "game/ui/RiseMask.h"
#include "game/ui/ScrollRectSnapElement.h"
#include "game/ui/Theme.h"
#include "game/ui/UIAIPlayerItem.h"
#include "game/ui/UIDefs.h"
#include "game/scenes/UICamera.h"

namespace game {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

// These two names are used twice: as the keys the builders are registered under, and as the prefab
// names handed to the controller. Sharing the constants keeps both ends in step.
constexpr const char* kChapterCard = "UI/LaunchScene/ChapterCard";
constexpr const char* kLevelNode = "UI/LaunchScene/ChapterLevel";
// One size serves the card cell, the cells of the chapter grid and the measures given to the
// controller, so a change here reaches all three.
const Vector2 kCard{360, 460};
const Vector2 kLevelCell{160, 170};
// The size of one page of levels. It sets the level viewport, the cells of the page grid and the
// controller's page measures, so one page exactly fills the view.
constexpr float kPageWidth = 1000, kPageHeight = 400;
const Vector2 kOpponentCell{236, 380};

// Looks the text up by id and falls back to the built-in words when the table returns an empty
// string, so a label doesn't come out blank for want of an entry.
std::string Caption(int id, const char* fallback) {
    std::string s = OrvLocalizationConfiguration::GetValue(id);
    return s.empty() ? std::string(fallback) : s;
}

// A baked picture, kept to its shape.
Image* Picture(Transform* parent, const std::string& name, const RectDef& rect, const std::string& art) {
    // An empty art name gives an image with no sprite. The templates use this for slots such as a
    // card's picture or a portrait, which they then store in a component field.
    Image* img = BuildImage(parent, {.name = name, .rect = rect, .sprite = art.empty() ? nullptr : engine::Sprite::Find(art),
                                     .color = engine::Colors::white});
    img->preserveAspect = true;
    return img;
}

// A nine-slice frame from the baked art, drawn at its SVG size whatever it stretches to.
Image* Frame(Transform* parent, const std::string& name, const RectDef& rect, const std::string& art, bool takesPointer = false) {
    Image* img = BuildImage(parent, {.name = name, .rect = rect, .sprite = engine::Sprite::Find(art), .color = engine::Colors::white,
                                     .raycastTarget = takesPointer});
    // Slicing is set up only when the art was found. Without a sprite the image keeps its default
    // type and there is no border to scale.
    if (img->sprite) {
        img->type = Image::Type::Sliced;
        // Baked art can hold more pixels than its SVG size, so the multiplier brings the borders
        // back to the drawn size however far the frame is stretched.
        img->pixelsPerUnitMultiplier = engine::BakedArt::ScaleOf(art);
    }
    return img;
}

// Adds the Button component itself, so the object must not have one yet. It must also have a
// graphic that takes the pointer; the callers in this file build theirs that way.
engine::Button* OnClick(GameObject* go, std::function<void()> fn) {
    auto* b = go->AddComponent<engine::Button>();
    b->onClick.Add(b, std::move(fn));
    return b;
}

// A round icon button with its caption under it (the side buttons, the settings toggle).
engine::Button* IconButton(Transform* parent, const std::string& name, const RectDef& rect, const std::string& art,
                           const std::string& caption, std::function<void()> fn) {
    const Theme& theme = Theme::Get();
    Image* ground = BuildImage(parent, ImageDef::Ellipse(name, rect, theme.palette.button).TakingPointer());
    // The disc shades from the button colour to the chrome colour at the bottom. The rim, icon and
    // caption are children, so they move with it and draw over it.
    ground->useGradient = true;
    ground->gradientBottom = theme.palette.chrome;
    BuildImage(ground->transform(), ImageDef::Ring("Rim", RectDef::Fill(), 0.06f, theme.palette.gold));
    Picture(ground->transform(), "Icon", RectDef::Fill(14), art);
    // No text object is made for an empty caption, as with the settings toggle and the music and
    // sound switches. Otherwise the caption hangs under the disc, its top edge 4 units below the
    // rim.
    if (!caption.empty())
        BuildText(ground->transform(), {.name = "Caption",
                                        .rect = RectDef::At({0.5f, 0}, {0.5f, 1}, {0, -4}, {160, 30}),
                                        .text = caption,
                                        .size = theme.text.caption,
                                        .outlineWidth = 1.5f});
    return OnClick(ground->gameObject(), std::move(fn));
}

// A page: a group that the screen's animator fades in and out.
engine::CanvasGroup* Page(Transform* parent, const std::string& name, const RectDef& rect = RectDef::Fill()) {
    RectTransform* rt = BuildRect(parent, name, rect);
    auto* g = rt->gameObject()->AddComponent<engine::CanvasGroup>();
    // A page starts invisible and deaf to input. These are the same three values that the page
    // states drive, so nothing shows or reacts until the animator enters a state that owns the
    // page.
    g->alpha = 0.0f;
    g->blocksRaycasts = false;
    g->interactable = false;
    return g;
}

// The title row of a mode page: a back arrow and the page's name.
void PageHeader(Transform* page, const std::string& title, std::function<void()> back) {
    const Theme& theme = Theme::Get();
    ButtonDef def;
    def.name = "PageBack";
    // The arrow spans x 24 to 112 (24 + 88) and the title starts at 128, which leaves a gap of 16.
    // Widening the button means moving the title too.
    def.rect = RectDef::At({0, 1}, {0, 1}, {24, -104}, {88, 72});
    def.image = ImageDef::RoundedRect("PageBack", {}, theme.radius.control, theme.palette.button);
    // The callback is moved into the definition, so `back` must not be used after this line.
    def.onClick = std::move(back);
    engine::Button* b = BuildButton(page, def);
    Picture(b->transform(), "Arrow", RectDef::Fill(12), "Icons/Back");
    BuildText(page, {.name = "Title",
                     .rect = RectDef::At({0, 1}, {0, 1}, {128, -104}, {600, 72}),
                     .text = title,
                     .size = theme.text.title,
                     .title = true,
                     .color = theme.palette.gold,
                     .alignment = TextAnchor::MiddleLeft,
                     .style = engine::FontStyle::Bold,
                     .outlineWidth = 2.0f});
}

// A large picture card that starts a mode or opens a page.
engine::Button* ModeCard(Transform* parent, const std::string& name, const RectDef& rect, const std::string& art,
                         const std::string& caption, const std::string& note, std::function<void()> fn) {
    const Theme& theme = Theme::Get();
    Image* frame = Frame(parent, name, rect, "UI/CardFrame", true);
    // The picture starts 22 below the top edge and is 120 shorter than the frame, which leaves 98
    // units at the bottom for the text. On a 296 by 400 card it gets a box of 252 by 280.
    Picture(frame->transform(), "Picture", RectDef::Span({0, 0}, {1, 1}, {0.5f, 1}, {0, -22}, {-44, -120}), art);
    BuildText(frame->transform(), {.name = "Caption",
                                   .rect = RectDef::Span({0, 0}, {1, 0}, {0.5f, 0}, {0, note.empty() ? 26 : 52}, {-20, 52}),
                                   .text = caption,
                                   .size = theme.text.title,
                                   .title = true,
                                   .style = engine::FontStyle::Bold,
                                   .outlineWidth = 2.0f});
    // The note fills the strip from 20 to 52 above the bottom edge. That is why the caption above
    // was placed at 52 when there is a note, and drops to 26 when there is none.
    if (!note.empty())
        BuildText(frame->transform(), {.name = "Note",
                                       .rect = RectDef::Span({0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-20, 32}),
                                       .text = note,
                                       .size = theme.text.caption,
                                       .color = theme.palette.gold});
    return OnClick(frame->gameObject(), std::move(fn));
}

// A horizontal scroller: a clipped viewport over a content row.
struct Scroller {
    // Callers need both parts: the content row to put a layout grid on, and the scroll rect to
    // attach a snapping element to.
    engine::ScrollRect* scroll;
    RectTransform* content;
};
Scroller HorizontalScroller(Transform* parent, const std::string& name, const RectDef& rect, bool centred) {
    // The image is there for input, not for looks. Its colour is clear, but as a raycast target it
    // lets a drag that starts between two items still reach the scroll rect.
    Image* view = BuildImage(parent, {.name = name, .rect = rect, .color = Theme::Get().palette.clear, .raycastTarget = true});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // The width of 10 is a placeholder, since the number of items isn't known here. The centred
    // row starts with its left edge at the middle of the view, the other 24 units in from the left
    // side. The chapter and opponent rows get their real size from their callers afterwards.
    RectTransform* content = BuildRect(view->transform(), "Content",
                                       centred ? RectDef::At({0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {10, rect.size.y})
                                               : RectDef::At({0, 0.5f}, {0, 0.5f}, {24, 0}, {10, rect.size.y}));
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    scroll->horizontal = true;
    // The snapping scrollers place their content themselves, the centred element first.
    scroll->movementType = centred ? engine::ScrollRect::MovementType::Unrestricted : engine::ScrollRect::MovementType::Elastic;
    return {scroll, content};
}

// The screen's page states: each fades its page in (sliding a little) and the others out.
void AddPageStates(engine::Animator* a, const std::map<std::string, engine::CanvasGroup*>& pageOfState) {
    const Theme::Motion motion = Theme::Get().motion;
    // Several states may share one page, as MissionToLevel and LevelLoop do, so the pages are
    // gathered without repeats. Otherwise a shared page would be started on two fades and two
    // slides at once.
    std::vector<engine::CanvasGroup*> pages;
    for (const auto& [state, g] : pageOfState)
        if (std::find(pages.begin(), pages.end(), g) == pages.end()) pages.push_back(g);
    for (const auto& [state, page] : pageOfState) {
        engine::AnimationClip clip;
        clip.length = motion.panel;
        engine::CanvasGroup* shown = page;
        // The clip outlives this function, so it captures the page list, the page to show and the
        // motion settings by value. The group pointers inside must stay valid for as long as the
        // animator can play the state.
        clip.play = [pages, shown, motion](engine::Animator& an) {
            for (engine::CanvasGroup* g : pages) {
                const bool on = g == shown;
                // Input switches over at once, not at the end of the fade. A page on its way out
                // can't take a second tap, and the new one responds straight away.
                g->blocksRaycasts = on;
                g->interactable = on;
                // Pages already at their target are left alone. When MissionToLevel runs on into
                // LevelLoop, the level page is at alpha 1 by then, so it doesn't slide in a second
                // time; hidden pages at 0 likewise get no tween.
                if (std::abs(g->alpha - (on ? 1.0f : 0.0f)) < 1e-3f) continue;
                an.Track(engine::Tweens::To<float>([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, on ? 1.0f : 0.0f, motion.panel)
                             ->SetEase(motion.ease));
                if (on)
                    if (auto* rt = g->gameObject()->GetComponent<RectTransform>()) {
                        // Only the incoming page slides: it jumps to 48 units right of its place
                        // and eases back to x = 0. Its y is kept, so a page may be set at any
                        // height but must rest at x = 0.
                        rt->SetAnchoredPosition({48, rt->anchoredPosition().y});
                        an.Track(engine::Tweens::To<float>([rt] { return rt->anchoredPosition().x; },
                                                           [rt](float x) { rt->SetAnchoredPosition({x, rt->anchoredPosition().y}); }, 0.0f,
                                                           motion.panel)
                                     ->SetEase(motion.ease));
                    }
            }
        };
        a->AddState(state, clip);
    }
    // The state names used from here on must match the keys of the map passed in, because the
    // states are created from those keys.
    a->SetDefaultState("Loading");
    a->AddTriggerTransition("", "MainLoop", "ToMain");
    a->AddTriggerTransition("", "MissionLoop", "ToMission");
    a->AddTriggerTransition("", "MissionToLevel", "ToLevel");
    a->AddTriggerTransition("", "AILoop", "ToAI");
    a->AddTriggerTransition("", "PraticeLoop", "ToPratice");
    // The one step that needs no trigger: once the MissionToLevel clip has run its length, the
    // animator moves on to LevelLoop. Both show the same page, so nothing changes on screen.
    a->AddExitTransition("MissionToLevel", "LevelLoop");
}

// ---- templates ----

GameObject* BuildChapterCard(Transform* parent) {
    const Theme& theme = Theme::Get();
    // The grid places the cell; the card inside it grows about its middle.
    RectTransform* cell = BuildRect(parent, "ChapterCard", RectDef::Centered({0, 0}, kCard));
    Image* frame = Frame(cell->transform(), "Card", RectDef::Fill(), "UI/CardFrame", true);
    // The component sits on the cell, while the visible frame is its child and is given as
    // m_Visual. Scaling the frame leaves the cell's own rect, which the grid controls, untouched.
    auto* card = cell->gameObject()->AddComponent<ChapterCities>();
    card->m_Visual = frame->transform();
    Transform* t = frame->transform();
    card->image = Picture(t, "Image", RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -18}, {-36, 300}), "");
    // Picture keeps the art's shape by default. Here the image should fill its whole strip, 324 by
    // 300 on a 360 wide card, so that is turned off again.
    card->image->preserveAspect = false;
    card->title = Picture(t, "Title", RectDef::At({0.5f, 1}, {0.5f, 0.5f}, {0, -318}, {320, 68}), "");
    card->text = BuildText(card->title->transform(), {.name = "Name", .rect = RectDef::Fill(), .size = theme.text.title, .title = true,
                                                      .style = engine::FontStyle::Bold, .outlineWidth = 2.0f});
    // The star's right edge is 70 left of the card's middle and the count beside it starts 60 left
    // of it, so the two read as one row with a gap of 10.
    Image* star = Picture(t, "StarIcon", RectDef::At({0.5f, 0}, {1, 0.5f}, {-70, 52}, {40, 40}), "Icons/StarLit");
    (void)star;
    card->process = BuildText(t, {.name = "Stars",
                                  .rect = RectDef::At({0.5f, 0}, {0, 0.5f}, {-60, 52}, {220, 40}),
                                  .size = theme.text.lead,
                                  .color = theme.palette.gold,
                                  .alignment = TextAnchor::MiddleLeft});
    // Built last so that it draws over the picture, the title and the stars. It starts switched
    // off, and the component gets the object so that it can be turned on for a locked chapter.
    Image* lock = BuildImage(t, ImageDef::RoundedRect("LockMask", RectDef::Fill(8), theme.radius.panel, theme.palette.backdrop));
    Picture(lock->transform(), "Lock", RectDef::Centered({0, 30}, {110, 110}), "Icons/Lock");
    lock->gameObject()->SetActive(false);
    card->lockMask = lock->gameObject();
    // The button is on the frame and the component on its parent cell. The raw pointer in the
    // callback relies on both belonging to the same card and going away together.
    OnClick(frame->gameObject(), [card] { card->OnClick(); });
    return cell->gameObject();
}

// Builds one level tile: number, three stars, cost badge and lock, each stored in a field of the
// ChapterLevel component. The same builder is registered under two template names, so a change
// here shows in both places.
GameObject* BuildLevelNode(Transform* parent) {
    const Theme& theme = Theme::Get();
    Image* ground = Frame(parent, "ChapterLevel", RectDef::Centered({0, 0}, kLevelCell), "UI/LevelFrame", true);
    auto* level = ground->gameObject()->AddComponent<ChapterLevel>();
    Transform* t = ground->transform();
    level->text = BuildText(t, {.name = "Number",
                                .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, 70}),
                                .size = 52,
                                .title = true,
                                .style = engine::FontStyle::Bold,
                                .outlineWidth = 2.0f});
    // The component holds both star pictures so that it can swap them on the three images below,
    // which all start unlit.
    level->starImage = engine::Sprite::Find("Icons/StarUnlit");
    level->blingStarImage = engine::Sprite::Find("Icons/StarLit");
    for (int i = 0; i < 3; ++i) {
        // Sets the stars in a shallow arc. For i = 0, 1, 2 the x values are -42, 0 and 42, and the
        // middle star sits at 44, six units above its neighbours at 38.
        const float x = (i - 1) * 42.0f, y = i == 1 ? 44.0f : 38.0f;
        level->stars.emplace_back(Picture(t, "Star" + std::to_string(i), RectDef::At({0.5f, 0}, {0.5f, 0.5f}, {x, y}, {40, 40}), "Icons/StarUnlit"));
    }
    Image* badge = BuildImage(t, ImageDef::RoundedRect("CostBadge", RectDef::At({1, 1}, {1, 1}, {-8, -8}, {70, 34}), 17, theme.palette.well));
    Picture(badge->transform(), "Icon", RectDef::At({0, 0.5f}, {0, 0.5f}, {2, 0}, {34, 34}), "Icons/image_props1");
    level->physicalText = BuildText(badge->transform(), {.name = "Cost",
                                                         .rect = RectDef::At({1, 0.5f}, {1, 0.5f}, {-6, 0}, {40, 34}),
                                                         .size = theme.text.caption,
                                                         .alignment = TextAnchor::MiddleRight});
    // Added after the number, stars and badge, so it dims them all, and at 0.6 alpha they still
    // show through. Unlike the locks of the chapter and opponent cards, it isn't switched off
    // here.
    Image* mask = BuildImage(t, ImageDef::RoundedRect("Mask", RectDef::Fill(4), theme.radius.control, engine::Color{0.02f, 0.04f, 0.09f, 0.6f}));
    level->mask = mask->gameObject();
    // Over the star row, which a locked level has empty: its number stays readable.
    level->lockIcon = Picture(mask->transform(), "Lock", RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 14}, {64, 64}), "Icons/Lock")->gameObject();
    OnClick(ground->gameObject(), [level] { level->OnClick(); });
    return ground->gameObject();
}

// Builds one opponent card: portrait in a ringed disc, name, fee and prize rows, and a lock cover.
// The fields of UIAIPlayerItem are pointed at the parts that change from one opponent to the next;
// the labels and chip icons are fixed here.
GameObject* BuildOpponentItem(Transform* parent) {
    const Theme& theme = Theme::Get();
    Image* frame = Frame(parent, "AIPlayerItem", RectDef::Centered({0, 0}, kOpponentCell), "UI/CardFrame", true);
    auto* item = frame->gameObject()->AddComponent<UIAIPlayerItem>();
    Transform* t = frame->transform();
    Image* halo = BuildImage(t, ImageDef::Ellipse("Halo", RectDef::At({0.5f, 1}, {0.5f, 1}, {0, -22}, {176, 176}), theme.palette.well));
    item->portrait = Picture(halo->transform(), "Portrait", RectDef::Fill(6), "");
    // The ring comes after the portrait so that it draws over the portrait's edge.
    BuildImage(halo->transform(), ImageDef::Ring("Rim", RectDef::Fill(), 0.05f, theme.palette.gold));
    item->nameText = BuildText(t, {.name = "Name",
                                   .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -204}, {-16, 44}),
                                   .size = theme.text.lead,
                                   .style = engine::FontStyle::Bold,
                                   .outlineWidth = 1.5f});
    // Builds one labelled row and returns only its value text, the part that changes. The colour
    // argument applies to that value; the label keeps the theme's text colour.
    auto row = [&](const char* name, float y, const std::string& label, const engine::Color& c) {
        Image* well = BuildImage(t, ImageDef::RoundedRect(name, RectDef::Span({0, 0}, {1, 0}, {0.5f, 0}, {0, y}, {-28, 46}), 23,
                                                          theme.palette.well));
        BuildText(well->transform(), {.name = "Label",
                                      .rect = RectDef::At({0, 0.5f}, {0, 0.5f}, {16, 0}, {70, 40}),
                                      .text = label,
                                      .size = theme.text.caption,
                                      .color = theme.palette.text,
                                      .alignment = TextAnchor::MiddleLeft});
        Picture(well->transform(), "Chip", RectDef::At({1, 0.5f}, {1, 0.5f}, {-8, 0}, {34, 34}), "Icons/Image_chip2");
        return BuildText(well->transform(), {.name = "Value",
                                             .rect = RectDef::At({1, 0.5f}, {1, 0.5f}, {-46, 0}, {110, 40}),
                                             .size = theme.text.body,
                                             .color = c,
                                             .alignment = TextAnchor::MiddleRight});
    };
    // Rows are 46 high and placed from the bottom edge: the prize covers 24 to 70 and the fee 78
    // to 124, which leaves a gap of 8.
    item->feeText = row("Fee", 78, Caption(541, "费用"), theme.palette.text);
    item->prizeText = row("Prize", 24, Caption(540, "奖励"), theme.palette.gold);
    Image* lock = BuildImage(t, ImageDef::RoundedRect("LockMask", RectDef::Fill(6), theme.radius.panel, theme.palette.backdrop));
    Picture(lock->transform(), "Lock", RectDef::Centered({0, 40}, {96, 96}), "Icons/Lock");
    lock->gameObject()->SetActive(false);
    item->lockMask = lock->gameObject();
    OnClick(frame->gameObject(), [item] { item->OnClick(); });
    return frame->gameObject();
}

// The chips or stamina well of the top bar.
Image* TopWell(Transform* parent, const std::string& name, float x, float width, const std::string& icon) {
    const Theme& theme = Theme::Get();
    // The corner radius of 26 is half the height of 52, which makes the ends full half circles. A
    // new height needs a new radius.
    Image* well = BuildImage(parent, ImageDef::RoundedRect(name, RectDef::At({0, 1}, {0, 0.5f}, {x, -46}, {width, 52}), 26, theme.palette.well));
    // The icon is 64 high in a well of 52 and centred 4 units inside the left end, so it stands
    // out beyond the well on purpose and text must be kept clear of it.
    Picture(well->transform(), "Icon", RectDef::At({0, 0.5f}, {0.5f, 0.5f}, {4, 0}, {64, 64}), icon);
    return well;
}

// Builds the whole launch screen and returns its canvas. The steps depend on each other: pages
// first, since the animator's states are made from them, then the bar and masks, then the
// animator, then the controller that receives pointers to all of these, and last the cover that
// fades away.
GameObject* BuildLaunchCanvas(Transform* parent) {
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    const int ui = engine::LayerMask::NameToLayer("UI");

    auto* cam = BuildUICamera("LaunchCamera");
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    // The camera clears to the same colour as the fade cover made at the end, so the fade starts
    // from a matching screen.
    cam->backgroundColor = p.cover;

    GameObject* canvasGo = GameObject::Create("CanvasLaunch", parent);
    canvasGo->SetLayer(ui);
    canvasGo->AddComponent<RectTransform>();
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 100.0f;
    // A match of 1 scales the layout by screen height alone. A wider screen gives the pages more
    // room at the sides and doesn't enlarge them.
    canvas->matchWidthOrHeight = 1.0f;
    canvas->UpdateLayout();
    Transform* root = canvasGo->transform();

    // Built before the controller so that its creation finds every reference in place.
    BuildImage(root, {.name = "Background", .sprite = engine::Sprite::Find("UI/LaunchScene/Background"), .color = engine::Colors::white});

    // Maps each animator state to the page it shows. Every page must be entered before
    // AddPageStates is called, because states are made only for the entries present then.
    std::map<std::string, engine::CanvasGroup*> pages;
    struct Refs {
        LaunchUIController* c = nullptr;
    };
    // The buttons are built long before the controller, so their callbacks can't hold its pointer.
    // They share this holder and read it at the moment of the click; it stays null until the
    // controller is stored near the end of the function.
    auto refs = std::make_shared<Refs>();
    auto ctl = [refs] { return refs->c; };

    // Loading page: the emblem and the game's name while the screen comes up.
    engine::CanvasGroup* loading = Page(root, "LoadingPage");
    Picture(loading->transform(), "Logo", RectDef::Centered({0, 70}, {220, 220}), "UI/LaunchScene/Logo");
    BuildText(loading->transform(), {.name = "Name", .rect = RectDef::Centered({0, -90}, {700, 80}), .text = Caption(100, "桌球时光"),
                                     .size = 64, .title = true, .color = p.gold, .style = engine::FontStyle::Bold, .outlineWidth = 3.0f});
    Text* loadingFlag = BuildText(loading->transform(), {.name = "LoadingFlag", .rect = RectDef::Centered({0, -170}, {400, 40}),
                                                          .text = "加载中...", .size = theme.text.lead});
    pages["Loading"] = loading;

    // Main page: the three modes, the side buttons down the left.
    engine::CanvasGroup* main = Page(root, "MainPage");
    Transform* m = main->transform();
    Picture(m, "Logo", RectDef::At({0.5f, 1}, {0.5f, 1}, {-150, -96}, {84, 84}), "UI/LaunchScene/Logo");
    BuildText(m, {.name = "Name", .rect = RectDef::At({0.5f, 1}, {0, 1}, {-96, -96}, {400, 84}), .text = Caption(100, "桌球时光"),
                  .size = 52, .title = true, .color = p.gold, .alignment = TextAnchor::MiddleLeft, .style = engine::FontStyle::Bold,
                  .outlineWidth = 3.0f});
    const Vector2 modeSize{296, 400};
    // Until the first win the newbie guide takes the mission card straight into the first level
    // and holds the other two back.
    auto guide = std::make_shared<engine::Handle<NewBieNode>>();
    // The object's name is the guide's own constant, not a literal like the other cards have. Keep
    // it that way so that the name and the guide can't drift apart.
    engine::Button* missionCard =
        ModeCard(m, NewBie::kFirstNode, RectDef::At({0.5f, 0.5f}, {0.5f, 0.5f}, {-250, -60}, modeSize), "UI/LaunchScene/ModeMission",
                 Caption(501, "任务模式"), "", [ctl, guide] {
                     if (!NewBie::instance().enable()) ctl()->ClickMission();
                     else if (NewBieNode* node = guide->Get()) node->Click();
                 });
    // Only this card's node gets level data and an arrow. The battle and practice cards have plain
    // nodes and call the controller directly.
    NewBieNode* firstNode = missionCard->gameObject()->AddComponent<NewBieNode>();
    firstNode->levelData = NewBieNode::FirstLevel();
    *guide = firstNode;
    NewBieNode::AddArrow(missionCard->gameObject());
    ModeCard(m, "BattleButton", RectDef::At({0.5f, 0.5f}, {0.5f, 0.5f}, {70, -60}, modeSize), "UI/LaunchScene/ModeBattle",
             Caption(502, "对战电脑"), "", [ctl] { ctl()->ClickBattle(); })
        ->gameObject()->AddComponent<NewBieNode>();
    ModeCard(m, "PraticeButton", RectDef::At({0.5f, 0.5f}, {0.5f, 0.5f}, {390, -60}, modeSize), "UI/LaunchScene/ModePractice",
             "练习", "", [ctl] { ctl()->ClickPratice(); })
        ->gameObject()->AddComponent<NewBieNode>();
    struct Side {
        const char* name;
        const char* art;
        int id;
        const char* fallback;
        // A pointer to a controller method, so one loop can build all the side buttons. The object
        // to call it on is supplied at click time through the shared holder.
        void (LaunchUIController::*open)();
    };
    // The order of the rows matters twice: it sets the position down the screen, and the
    // controller's tip icons are picked from the badges by index. Adding or moving a row means
    // checking those indexes.
    const Side sides[] = {
        {"ShopButton", "Icons/Shop", 505, "商店", &LaunchUIController::OpenShop},
        {"AchieveButton", "Icons/Achieve", 506, "成就", &LaunchUIController::OpenAchieve},
        {"RankButton", "Icons/Rank", 507, "排行榜", &LaunchUIController::OpenRank},
        {"LuckyButton", "Icons/Lucky", 449, "幸运转盘", &LaunchUIController::OpenLucklyPanel},
        {"ActivityButton", "Icons/Activity", 508, "星星活动", &LaunchUIController::OpenActivityPanel},
    };
    GameObject* badges[5] = {};
    for (int i = 0; i < 5; ++i) {
        // Copied into a local so that the callback holds the method pointer itself; the table is
        // gone once this function returns.
        auto open = sides[i].open;
        // Buttons are 122 units apart, at y -104, -226, -348, -470 and -592. A disc of 76 with its
        // caption (4 + 30) takes 110, which leaves 12 before the next one.
        engine::Button* b = IconButton(m, sides[i].name, RectDef::At({0, 1}, {0.5f, 1}, {72, -104.0f - i * 122.0f}, {76, 76}), sides[i].art,
                                       Caption(sides[i].id, sides[i].fallback), [ctl, open] { (ctl()->*open)(); });
        // Something to take: a red dot at the corner.
        Image* dot = BuildImage(b->transform(), ImageDef::Ellipse("Tip", RectDef::At({1, 1}, {0.5f, 0.5f}, {-8, -8}, {22, 22}), p.warning));
        BuildImage(dot->transform(), ImageDef::Ring("Rim", RectDef::Fill(), 0.2f, p.text));
        // The dot starts hidden. The object is kept in the badge list, from which the achievement,
        // lucky draw and activity dots are given to the controller.
        dot->gameObject()->SetActive(false);
        badges[i] = dot->gameObject();
        // The lucky draw and the activity (which the guide's end begins) wait for the end of the
        // newbie guide.
        const bool afterGuide = open == &LaunchUIController::OpenLucklyPanel || open == &LaunchUIController::OpenActivityPanel;
        // The guide is checked once, while the canvas is being built. The button still exists and
        // keeps its slot, so the column has a gap there and doesn't close up.
        if (afterGuide && NewBie::instance().enable()) b->gameObject()->SetActive(false);
    }
    pages["MainLoop"] = main;

    // Mission page: the chapter carousel.
    engine::CanvasGroup* mission = Page(root, "MissionPage");
    PageHeader(mission->transform(), Caption(501, "任务模式"), [ctl] { ctl()->ClickMain(); });
    Scroller chapters = HorizontalScroller(mission->transform(), "ChapterScroll", RectDef::Span({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50}, {0, -200}), true);
    auto* chapterGrid = chapters.content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    chapterGrid->cellSize = kCard;
    // The gap of 40 is written again as m_CardSpacing when the controller is filled in; the two
    // must agree. Three cards, for example, take 3 * 360 + 2 * 40 = 1160 units.
    chapterGrid->spacing = {40, 0};
    // Replaces the size the scroller gave the row. That one came from the viewport's definition,
    // which here stretches with the page and so doesn't hold a usable row height.
    chapters.content->SetSizeDelta({400, kCard.y});
    auto* chapterSnap = chapters.scroll->gameObject()->AddComponent<ScrollRectSnapElement>();
    chapterSnap->m_ScrollRect = chapters.scroll;
    pages["MissionLoop"] = mission;

    // Level page: two pages of ten, page dots under them.
    engine::CanvasGroup* levels = Page(root, "LevelPage");
    // The title is left empty because the chapter's name has its own picture and text in the
    // middle, built next.
    PageHeader(levels->transform(), "", [ctl] { ctl()->ClickMission(); });
    Image* chapterTitle = Picture(levels->transform(), "ChapterTitle", RectDef::At({0.5f, 1}, {0.5f, 1}, {0, -104}, {340, 72}), "");
    Text* chapterName = BuildText(chapterTitle->transform(), {.name = "Name", .rect = RectDef::Span({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {0, 0}),
                                                              .size = theme.text.title, .title = true, .style = engine::FontStyle::Bold,
                                                              .outlineWidth = 2.0f});
    Scroller levelScroll = HorizontalScroller(levels->transform(), "LevelScroll",
                                              RectDef::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {kPageWidth, kPageHeight}), true);
    auto* pageGrid = levelScroll.content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // One cell is as large as the viewport and there is no gap, so moving by one page is a step of
    // exactly 1000 units.
    pageGrid->cellSize = {kPageWidth, kPageHeight};
    pageGrid->spacing = {0, 0};
    RectTransform* page1 = BuildRect(levelScroll.content->transform(), "LevelPanel1");
    RectTransform* page2 = BuildRect(levelScroll.content->transform(), "LevelPanel2");
    for (RectTransform* pg : {page1, page2}) {
        auto* g = pg->gameObject()->AddComponent<engine::GridLayoutGroup>();
        g->cellSize = kLevelCell;
        // Spreads five columns over the page: (1000 - 5 * 160) / 4 - 10 = 40 between tiles, so a
        // row takes 5 * 160 + 4 * 40 = 960 and has 40 to spare. Without the 10 taken off, a row
        // would fill the width to the last unit. Two rows take 2 * 170 + 46 = 386 of the 400
        // height.
        g->spacing = {(kPageWidth - 5 * kLevelCell.x) / 4.0f - 10.0f, 46};
    }
    auto* levelSnap = levelScroll.scroll->gameObject()->AddComponent<ScrollRectSnapElement>();
    levelSnap->m_ScrollRect = levelScroll.scroll;
    RectTransform* dotsRow = BuildRect(levels->transform(), "PageDots", RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 24}, {300, 60}));
    auto* dots = dotsRow->gameObject()->AddComponent<LevelIndexUI>();
    // One light for each level page, centred on the row: (0 - 0.5) * 44 = -22 and (1 - 0.5) * 44 =
    // 22. A third page would need a third light and a new offset.
    for (int i = 0; i < 2; ++i)
        dots->m_Lights.emplace_back(BuildImage(dotsRow->transform(), ImageDef::Ellipse("Dot" + std::to_string(i),
                                                                                       RectDef::Centered({(i - 0.5f) * 44.0f, 0}, {22, 22}), p.gold)));
    engine::Button* left = BuildButton(dotsRow->transform(), {.name = "Left", .rect = RectDef::Centered({-120, 0}, {64, 64}), .text = "",
                                                              .image = ImageDef::Ellipse("Left", {}, p.button)});
    Picture(left->transform(), "Arrow", RectDef::Fill(12), "Icons/Back");
    engine::Button* right = BuildButton(dotsRow->transform(), {.name = "Right", .rect = RectDef::Centered({120, 0}, {64, 64}), .text = "",
                                                               .image = ImageDef::Ellipse("Right", {}, p.button)});
    Image* rightArrow = Picture(right->transform(), "Arrow", RectDef::Fill(12), "Icons/Back");
    // The right arrow is the back icon turned half round, so both arrows share one piece of art.
    rightArrow->transform()->SetLocalEulerAngles({0, 0, 180});
    dots->m_LeftArrow = left->gameObject()->GetComponent<Image>();
    dots->m_RightArrow = right->gameObject()->GetComponent<Image>();
    // The dots and the snapping element point at each other: the arrows go through the dots to the
    // scroller, and the scroller has the dots at hand through m_LevelIndexUI. Both links have to
    // be set.
    dots->m_SnapWidget = levelSnap;
    left->onClick.Add(dots, [dots] { dots->OnLeftArrowClick(); });
    right->onClick.Add(dots, [dots] { dots->OnRightArrowClick(); });
    levelSnap->m_LevelIndexUI = dots;
    // Two states share this page: one for the way in from the chapters and one for staying on it.
    pages["MissionToLevel"] = levels;
    pages["LevelLoop"] = levels;

    // Opponent page: the ladder.
    engine::CanvasGroup* ai = Page(root, "AIPage");
    PageHeader(ai->transform(), Caption(502, "对战电脑"), [ctl] { ctl()->ClickMain(); });
    Scroller opponents = HorizontalScroller(ai->transform(), "OpponentScroll",
                                            RectDef::Span({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -40}, {-48, kOpponentCell.y + 40}), false);
    auto* opponentGrid = opponents.content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    opponentGrid->cellSize = kOpponentCell;
    opponentGrid->spacing = {24, 0};
    // The row is as long as the battle table, so adding an opponent there widens it without a
    // change here.
    const int ladder = static_cast<int>(Utils::LoadXML<BattleInfo>("Cfg/Battle").size());
    // Each opponent takes 236 + 24 = 260 units, plus 24 at the end. Ten opponents give 10 * 260 +
    // 24 = 2624. This row has no snapping element, so its size must be right for the elastic
    // scroll to find its ends.
    opponents.content->SetSizeDelta({ladder * (kOpponentCell.x + 24) + 24, kOpponentCell.y});
    pages["AILoop"] = ai;

    // Practice page: quick fire and the standard table.
    engine::CanvasGroup* practice = Page(root, "PraticePage");
    PageHeader(practice->transform(), "练习", [ctl] { ctl()->ClickMain(); });
    ModeCard(practice->transform(), "QuickFireButton", RectDef::At({0.5f, 0.5f}, {0.5f, 0.5f}, {-190, -40}, {340, 420}),
             "UI/LaunchScene/ModeQuickFire", Caption(503, "快速挑战"), "限时120秒，越快越高分", [ctl] { ctl()->LoadQuickFire(); });
    ModeCard(practice->transform(), "StandardButton", RectDef::At({0.5f, 0.5f}, {0.5f, 0.5f}, {190, -40}, {340, 420}),
             "UI/LaunchScene/ModeStandard", Caption(504, "双人对战"), "两人同一台设备轮流击球", [ctl] { ctl()->LoadStandard(); });
    pages["PraticeLoop"] = practice;

    // The top bar over every page: stamina, chips, settings.
    RectTransform* top = BuildRect(root, "StatusBar", RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 96}));
    Image* staminaWell = TopWell(top->transform(), "Stamina", 196, 250, "Icons/image_props1");
    Image* barTrack = BuildImage(staminaWell->transform(), ImageDef::RoundedRect("Track", RectDef::At({0, 0.5f}, {0, 0.5f}, {42, 0}, {190, 26}), 13, p.chrome));
    // Set in by 3 on each side of the 26 high track, the fill is 20 high, and its radius of 10
    // again gives round ends.
    ImageDef fill = ImageDef::RoundedRect("Fill", RectDef::Fill(3), 10, engine::Color{0.25f, 0.75f, 1.0f, 1});
    fill.gradientBottom = engine::Color{0.10f, 0.45f, 0.95f, 1};
    // The bar is filled from the left, so its level can be shown through the fill amount without
    // resizing the image or squashing its round ends.
    fill.fill = ImageDef::Fill{.method = Image::FillMethod::Horizontal, .origin = Image::Left};
    Image* bar = BuildImage(barTrack->transform(), fill);
    // Added after the bar so that the number draws over the fill.
    Text* staminaText = BuildText(barTrack->transform(), {.name = "Value", .rect = RectDef::Fill(), .size = theme.text.caption,
                                                          .style = engine::FontStyle::Bold, .outlineWidth = 1.5f});
    // Hangs off the right end of the stamina well, from x 456 (196 + 250 + 10) to 556, just short
    // of the chip well at 560. Moving or widening either well affects this gap.
    Text* cooldown = BuildText(staminaWell->transform(), {.name = "Cooldown", .rect = RectDef::At({1, 0.5f}, {0, 0.5f}, {10, 0}, {100, 36}),
                                                          .size = theme.text.caption, .color = p.text, .alignment = TextAnchor::MiddleLeft});
    Image* chipWell = TopWell(top->transform(), "Chips", 560, 220, "Icons/Image_chip2");
    Text* chips = BuildText(chipWell->transform(), {.name = "Value", .rect = RectDef::Span({0, 0}, {1, 1}, {0.5f, 0.5f}, {20, 0}, {-60, 0}),
                                                   .size = theme.text.lead, .color = p.gold, .style = engine::FontStyle::Bold});

    // Settings: a toggle and a drop-down with the two switches.
    RectTransform* menuRoot = BuildRect(top->transform(), "LaunchMenu", RectDef::At({1, 1}, {1, 1}, {-24, -8}, {80, 80}));
    auto* launchMenu = menuRoot->gameObject()->AddComponent<LaunchMenu>();
    engine::Button* toggle = IconButton(menuRoot->transform(), "SettingToggle", RectDef::Fill(), "Icons/Settings", "",
                                        [launchMenu] { launchMenu->OnSettingClick(); });
    Image* drop = BuildImage(menuRoot->transform(), ImageDef::RoundedRect("Drop", RectDef::At({0.5f, 0}, {0.5f, 1}, {0, -10}, {96, 200}),
                                                                         theme.radius.panel, p.chrome).TakingPointer());
    launchMenu->m_Animator = AddShowHide(drop->gameObject(), false);
    // Builds the on and off buttons of one switch at the same spot with the same callback, so a
    // tap does the same whichever of them is showing. Both objects are returned because the menu
    // needs each one.
    auto switchPair = [&](const char* on, const char* off, const char* artOn, const char* artOff, float y, void (LaunchMenu::*click)()) {
        engine::Button* a = IconButton(drop->transform(), on, RectDef::At({0.5f, 1}, {0.5f, 1}, {0, y}, {76, 76}), artOn, "",
                                       [launchMenu, click] { (launchMenu->*click)(); });
        engine::Button* b = IconButton(drop->transform(), off, RectDef::At({0.5f, 1}, {0.5f, 1}, {0, y}, {76, 76}), artOff, "",
                                       [launchMenu, click] { (launchMenu->*click)(); });
        return std::pair{a->gameObject(), b->gameObject()};
    };
    // Each button is 76 high, so the music switch covers 10 to 86 below the top of the drop-down
    // and the sound switch 104 to 180, within its height of 200.
    auto [musicOn, musicOff] = switchPair("MusicOn", "MusicOff", "Icons/MusicOn", "Icons/MusicOff", -10, &LaunchMenu::OnMusicClick);
    auto [soundOn, soundOff] = switchPair("SoundOn", "SoundOff", "Icons/SoundOn", "Icons/SoundOff", -104, &LaunchMenu::OnSoundClick);
    launchMenu->musicOn = musicOn;
    launchMenu->musicOff = musicOff;
    launchMenu->soundOn = soundOn;
    launchMenu->soundOff = soundOff;
    launchMenu->m_Keep = {engine::Handle<GameObject>(toggle->gameObject()), engine::Handle<GameObject>(drop->gameObject())};

    // The stamina a level costs, drawn off the bar.
    GameObject* countGo = BuildRect(root, "CountdownText", RectDef::At({0, 1}, {0.5f, 0.5f}, {320, -130}, {160, 64}))->gameObject();
    auto* countGroup = countGo->AddComponent<engine::CanvasGroup>();
    countGroup->alpha = 0.0f;
    // The group lies over the pages even while it can't be seen, so it must let taps through.
    countGroup->blocksRaycasts = false;
    Picture(countGo->transform(), "Icon", RectDef::At({0, 0.5f}, {0, 0.5f}, {0, 0}, {60, 60}), "Icons/image_props1");
    Text* countText = BuildText(countGo->transform(), {.name = "Value", .rect = RectDef::At({1, 0.5f}, {1, 0.5f}, {0, 0}, {96, 64}),
                                                       .size = 44, .title = true, .color = p.warning, .alignment = TextAnchor::MiddleLeft,
                                                       .style = engine::FontStyle::Bold, .outlineWidth = 2.5f});
    auto* countAnim = countGo->AddComponent<engine::Animator>();
    countAnim->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    countAnim->AddState("Idle", {});
    engine::AnimationClip pop;
    pop.length = CountdownText::kLength;
    // Every run starts by putting alpha, scale and position back, since the run before left the
    // text at scale 1.15 and y -60. Then it fades in by 0.15 s, has grown by 0.25 s, rises from
    // 0.4 to 0.85 s and fades out from 0.6 to 0.9 s. The two alpha tweens don't overlap, so they
    // don't fight over the value.
    pop.play = [countGroup](engine::Animator& an) {
        Transform* t = an.transform();
        auto* rt = an.gameObject()->GetComponent<RectTransform>();
        countGroup->alpha = 0.0f;
        t->SetLocalScale(engine::Vector3(0.6f));
        rt->SetAnchoredPosition({320, -130});
        an.Track(engine::Tweens::To<float>([countGroup] { return countGroup->alpha; }, [countGroup](float v) { countGroup->alpha = v; }, 1.0f, 0.15f));
        an.Track(engine::Tweens::Scale(t, 1.15f, 0.25f)->SetEase(engine::Ease::OutBack));
        an.Track(engine::Tweens::To<float>([rt] { return rt->anchoredPosition().y; }, [rt](float y) { rt->SetAnchoredPosition({320, y}); }, -60.0f,
                                           0.45f)
                     ->SetDelay(0.4f)
                     ->SetEase(engine::Ease::InCubic));
        an.Track(engine::Tweens::To<float>([countGroup] { return countGroup->alpha; }, [countGroup](float v) { countGroup->alpha = v; }, 0.0f, 0.3f)
                     ->SetDelay(0.6f));
    };
    // The event sits at the very end of the clip, the same length after which the Show state gives
    // way to Idle.
    pop.events.push_back({CountdownText::kLength, "Finish", ""});
    countAnim->AddState("Show", pop);
    countAnim->AddTriggerTransition("", "Show", "Show");
    countAnim->AddExitTransition("Show", "Idle");
    auto* countdown = countGo->AddComponent<CountdownText>();
    countdown->m_Animator = countAnim;
    countdown->m_PhysicalText = countText;

    // Over everything: the input blocker of the countdown, the curtain, and the fade-in cover.
    GameObject* launchMask = BuildImage(root, {.name = "LaunchMask", .color = p.clear, .raycastTarget = true})->gameObject();
    GameObject* blank = BuildRect(root, "Blank")->gameObject();
    GameObject* rise = RiseMask::Build(root);

    auto* a = canvasGo->AddComponent<engine::Animator>();
    a->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    // Called only now because it reads the finished map; a page entered later would have no state
    // and stay invisible.
    AddPageStates(a, pages);

    // The icons other screens look up by their short names.
    std::vector<std::shared_ptr<engine::Sprite>> icons;
    // Makes a second sprite over the same texture area, with the same pivot, scale and border,
    // under a new name. Art that isn't found is skipped, so a missing picture leaves out its alias
    // and doesn't stop the build.
    auto alias = [&icons](const std::string& art, const std::string& name) {
        if (auto s = engine::Sprite::Find(art))
            icons.push_back(engine::Sprite::Create(s->texture(), s->rect(), s->pivot(), s->pixelsPerUnit(), s->border(), name));
    };
    for (const char* n : {"Image_chip2", "image_props1", "image_props2", "image_props3", "image_props4", "image_props6"})
        alias(std::string("Icons/") + n, n);
    // The art is filed by the row's id and the alias by its name: a row with id 3 turns
    // Portraits/Title_3 into Title_ followed by that row's name. Rows with the same name would
    // produce the same alias.
    for (const BattleInfo& row : Utils::LoadXML<BattleInfo>("Cfg/Battle"))
        alias("Portraits/Title_" + std::to_string(row.id), "Title_" + row.name);

    // The fields are set in a callback passed to AddComponent, not after it, so that they are in
    // place while the controller is being created. The callback captures locals by reference and
    // is valid only during this call.
    auto* c = canvasGo->AddComponent<LaunchUIController>([&](LaunchUIController& self) {
        self.m_Animator = a;
        self.m_RiseMask = rise;
        self.m_LaunchMask = launchMask;
        self.m_LoadingFlag = loadingFlag->gameObject();
        self.m_Blank = blank;
        self.m_Physical = staminaText;
        self.m_PhysicalBar = bar;
        self.m_PhysicalCooldownText = cooldown;
        self.m_chipText = chips;
        self.m_ChapterTitle = chapterTitle;
        self.m_ChapterTitleText = chapterName;
        self.m_CountdownText = countdown;
        self.m_ChapterRoot = chapters.content;
        self.m_ChapterSnapElement = chapterSnap;
        self.m_LevelRoot = levelScroll.content;
        self.m_LevelPanel1 = page1;
        self.m_LevelPanel2 = page2;
        self.m_LevelSnap2Element = levelSnap;
        self.battleLevelGrid = opponents.content->transform();
        // The indexes follow the rows of the side button table: 1 is achievements, 3 the lucky
        // draw and 4 the activity. The dots of the shop and the ranking aren't handed over.
        self.ahieveTipIcon = badges[1];
        self.luckyTipIcon = badges[3];
        self.activityTip = badges[4];
        // These are template names, not objects. They match the keys under which the card and
        // level builders are registered.
        self.m_ChapterCardPrefab = kChapterCard;
        self.m_ChapterLevelPrefab = kLevelNode;
        self.m_CardWidth = kCard.x;
        self.m_CardSpacing = 40;
        self.m_CardHeight = kCard.y;
        self.m_PageWidth = kPageWidth;
        self.m_PageHeight = kPageHeight;
        self.spriteIcons = icons;
    });
    // From here on the button callbacks can reach the controller. Without this line, a tap on a
    // mode card or side button would call through a null pointer.
    refs->c = c;

    // Built last, so it covers everything, the curtain included. It fades from the cover colour to
    // clear on unscaled time and is then switched off, so that it no longer lies over the screen.
    Image* fadeImg = BuildImage(root, {.name = "FadeMask", .color = p.cover});
    GameObject* fade = fadeImg->gameObject();
    engine::Tweens::To<float>([fadeImg] { return fadeImg->color.a; }, [fadeImg](float v) { fadeImg->color.a = v; }, 0.0f, theme.motion.cover,
                              fadeImg)
        ->SetUnscaled()
        ->OnComplete([fade] { fade->SetActive(false); });
    return canvasGo;
}

// Makes an empty canvas for windows. It is an overlay with sorting order 100, so it draws above
// the launch canvas, which is rendered through a camera. It scales by height in the same way, so
// sizes agree between the two.
GameObject* BuildWindowCanvas(Transform* parent) {
    GameObject* go = GameObject::Create("WindowCanvas", parent);
    go->SetLayer(engine::LayerMask::NameToLayer("UI"));
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 100;
    canvas->matchWidthOrHeight = 1.0f;
    canvas->UpdateLayout();
    return go;
}

}  // namespace

// Has to run before any of these names is looked up. The builders are only stored here; the
// objects are made when a template is asked for. Text written in code and held in no table belongs
// in the literals, so new wording on these screens has to be added there too.
void RegisterLaunchTemplates() {
    // Words of the front screens that no table holds, so the start-up glyph atlas has them.
    engine::Font::AddCodeLiterals("加载中...练习限时120秒，越快越高分两人同一台设备轮流击球即将开放，敬请期待确定要退出游戏吗？筹码不足！"
                                  "隐私政策欢迎来到桌球时光我们只在你的设备上保存游戏进度、设置和每日日志，用来记住你的关卡、筹码和体力。"
                                  "这些数据不会上传，也不会分享给任何人。点击「同意」即表示你已阅读并同意本隐私政策。拒绝后才能开始游戏");
    engine::Font::AddCodeLiterals(NewBieNode::kHint);
    engine::Resources::Register("CanvasLaunch", BuildLaunchCanvas);
    engine::Resources::Register("UI/WindowCanvas", BuildWindowCanvas);
    engine::Resources::Register(kChapterCard, BuildChapterCard);
    engine::Resources::Register(kLevelNode, BuildLevelNode);
    engine::Resources::Register("UI/LevelNode", BuildLevelNode);  // the nodes of a LevelLoader column
    engine::Resources::Register(UIAIPlayerItem::kTemplate, BuildOpponentItem);
}

// Starts the scene with a single object. The canvas isn't built here; it is available as the
// CanvasLaunch template, which is why the templates have to be registered separately.
void BuildLaunchScene() {
    GameObject* go = GameObject::Create("GlobalInitialization");
    go->AddComponent<GlobalInitialization>();
}

}  // namespace game
