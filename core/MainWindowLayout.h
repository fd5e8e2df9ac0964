#pragma once

#include <cstdint>

namespace zibbo {

// Where everything stands in the main window, in client pixels, as the window is created. The
// Qt window and the headless one are built from these, and the default game folder's pictures
// are drawn to fit them.
struct MainWindowLayout {
    struct Place {
        int32_t left;
        int32_t top;
    };
    struct Size {
        int32_t width;
        int32_t height;
    };

    static constexpr Place window{222, 156};  // on the screen
    static constexpr Size client{727, 443};   // opening a house sets the width to its picture's

    // The top row of buttons and labels ends here; the house picture's first row is client row
    // sceneTop, so a client y is the picture row y - sceneTop.
    static constexpr int32_t sceneTop = 24;

    // The three picture holders.
    static constexpr Place house{0, sceneTop};
    static constexpr Place pet{519, 42};
    static constexpr Place bubble{536, 288};
    // The built-in pictures; every pet and bubble picture of the default game folder has the
    // same size.
    static constexpr Size petPicture{40, 41};
    static constexpr Size bubblePicture{53, 40};
    // The default game folder's house pictures: as wide as the window is made, so opening a
    // house leaves its width as it is, and high enough to fill it.
    static constexpr Size housePicture{client.width, 417};

    // The bubble's top stands this far above the pet's top, on screen and where walking places it;
    // the drawing puts its left this far right of the pet's left, whatever the pet's width.
    static constexpr int32_t bubbleRise = 40;
    static constexpr int32_t bubbleRight = 40;

    // The top row.
    static constexpr Size button{145, 25};
    static constexpr Place good{0, 0};
    static constexpr Place bad{144, 0};
    static constexpr Place countdownCaption{296, 0};  // `Label1`
    static constexpr Place times{432, 0};
    static constexpr Place alarm{496, 0};
};

}  // namespace zibbo
