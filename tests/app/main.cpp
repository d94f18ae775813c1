// The GUI tests run headless on Qt's offscreen platform, under one
// application object for the whole program.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "application.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    platform::gui::TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
