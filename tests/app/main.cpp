// The GUI tests run headless on Qt's offscreen platform, under one
// application object for the whole program.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "tests/app/reader_support.h"

namespace reader_testing {

namespace {
platform::gui::TApplication* application = nullptr;
}

platform::gui::TApplication& TestApplication() { return *application; }

}  // namespace reader_testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    platform::gui::TApplication app(argc, argv);
    reader_testing::application = &app;
    return RUN_ALL_TESTS();
}
