#pragma once
#include "engine/render/Color.h"
#include "engine/tween/Ease.h"

namespace game {

// The one look of every screen: palette, text sizes, touch targets, corner radii and motion, in
// reference units of the 1280x720 canvas. Screens take their colours and sizes from here and keep
// none of their own, so a change of look is a change of this file.
struct Theme {
    struct Palette {
        // The table, for screens that show it (its own art draws from the same colours).
        engine::Color felt;
        engine::Color feltBlue;
        engine::Color wood{0.62f, 0.36f, 0.16f, 1};

        // Chrome: dark navy panels and bars; lighter for buttons, deeper for the wells a control
        // runs in (the power track, the massé box).
        engine::Color chrome{0.06f, 0.10f, 0.20f, 0.92f};
        engine::Color chromeSoft{0.06f, 0.10f, 0.20f, 0.80f};  // the message line, over the cloth
        engine::Color button{0.12f, 0.20f, 0.38f, 1};
        engine::Color well{0.02f, 0.04f, 0.09f, 0.90f};
        engine::Color wellSoft{0.02f, 0.04f, 0.09f, 0.70f};

        engine::Color gold{1.0f, 0.80f, 0.28f, 1};  // rewards, prizes, titles, the player on turn
        engine::Color text{1, 1, 1, 1};
        engine::Color warning{0.95f, 0.20f, 0.20f, 1};  // fouls, the forbidden marker, the clock running out
        engine::Color warningDeep{0.75f, 0.16f, 0.14f, 0.95f};  // the power bar's ground at full strength

        engine::Color backdrop{0, 0, 0, 0.60f};  // behind a modal window
        engine::Color dim{0, 0, 0, 0.45f};       // over controls that take no input now
        engine::Color cover{0.02f, 0.03f, 0.06f, 1};  // the fade-in cover of a new scene
        engine::Color clear{0, 0, 0, 0};              // touch areas: they take the pointer, draw nothing

        engine::Color marker{1, 1, 1, 1};  // rings and marks drawn over the table

        // The cue and ball as the HUD draws them.
        engine::Color cueMaple{0.93f, 0.80f, 0.55f, 1};
        engine::Color cueButt{0.55f, 0.33f, 0.16f, 1};
        engine::Color cueTip{0.25f, 0.45f, 0.85f, 1};
        engine::Color ivory{0.97f, 0.96f, 0.92f, 1};      // the cue ball's face
        engine::Color ivoryLines{0, 0, 0, 0.15f};         // the cross on it
        engine::Color spinMarker{0.85f, 0.12f, 0.12f, 1};  // where the cue meets the ball
        engine::Color faint{1, 1, 1, 0.25f};              // the massé angle's travel

        // Guide lines, each over a dark outline so it reads on either cloth.
        engine::Color lineOutline{0, 0, 0, 0.55f};
        engine::Color aimLine{1, 1, 1, 0.95f};
        engine::Color targetBallLine{1.0f, 0.90f, 0.35f, 1};
        engine::Color cueBallLine{0.60f, 0.85f, 1.0f, 1};
        engine::Color ghostFill{1, 1, 1, 0.18f};

        // Portraits of the two sides until portrait art exists.
        engine::Color portrait1{0.35f, 0.62f, 0.95f, 1};
        engine::Color portrait2{0.95f, 0.45f, 0.35f, 1};

        Palette();
    };

    // Text sizes. No text is smaller than minBody, no title smaller than minTitle.
    struct TextSizes {
        int minBody = 24;
        int minTitle = 32;
        int caption = 24;  // a word under an icon
        int body = 26;     // names, values
        int lead = 30;     // the message line, floating tips, results
        int figure = 32;   // prize and score figures
        int button = 32;
        int title = 40;
    };

    struct Radii {
        float window = 28;
        float panel = 24;
        float control = 20;  // buttons, the message line
        float inset = 16;    // wells and what slides in them
        float small = 10;
    };

    // Panels ease in and out quickly on real time, so menus move while the game is paused.
    struct Motion {
        float show = 0.2f;   // a panel or marker shown or hidden
        float panel = 0.25f;  // a panel that brings news (the message line)
        float cover = 0.4f;   // the fade-in cover of a new scene
        engine::Ease ease = engine::Ease::OutCubic;
    };

    // Where the battle HUD sits, in reference units (the canvas is 720 high): the table camera fits
    // the whole table into what these bands leave free, so no control covers a pocket or a cushion.
    struct BattleLayout {
        float topBar = 100;      // the top menu's band: pause button, player panels, chip prize
        float leftBar = 118;     // the power slider's column
        float rightBar = 154;    // the spin panel's column
        float bottom = 10;       // a margin under the table
        float minAspect = 1.6f;  // a narrower window (a portrait one) shows the game letterboxed at this shape
    };

    Palette palette;
    TextSizes text;
    BattleLayout battle;
    Radii radius;
    Motion motion;
    float touchTarget = 64.0f;  // the least width and height of anything a finger presses

    // The theme every screen reads.
    static const Theme& Get();
};

}  // namespace game
