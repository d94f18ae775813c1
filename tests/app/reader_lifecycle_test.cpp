// Bad input at start-up, the end of the program, and which files the end deletes.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <filesystem>
#include <functional>

#include "platform/gui/menu.h"
#include "tests/app/reader_support.h"

namespace {

using namespace reader_testing;
using platform::DialogButton;
using platform::DialogKind;
using testing_support::BytesOf;
using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::WriteFile;

// The tests make the window themselves, so that they can prepare the folder first and choose when
// the window is destroyed. The dialog log already exists by then and catches the messages of the
// start-up too.
class ReaderLifecycle : public testing::Test {
protected:
    testing_support::TempDir dir;
    DialogLog dialogs;
};

TEST_F(ReaderLifecycle, WithoutTheArchiveWarnsOnceThenEverySelectionFails) {
    ReaderWindow form = CreateReader();
    // An assertion that stops the test, since the lines below index the list.
    ASSERT_EQ(dialogs.Dialogs.size(), 1u);
    EXPECT_EQ(dialogs.Dialogs[0].Text, "Soubor nebyl nalezen");
    EXPECT_EQ(dialogs.Dialogs[0].Kind, DialogKind::Warning);
    EXPECT_EQ(dialogs.Dialogs[0].Button, DialogButton::Ok);
    // The warning came during creation, before ShowReader put the window on screen.
    EXPECT_FALSE(dialogs.Dialogs[0].WhileWindowVisible);

    ShowReader(*form);
    EXPECT_EQ(form->ListBox1->List().count(), 27);
    ClickRow(*form, 0);
    // Rows count from 0, so row 8 is the ninth book. Its list text is spelt "Galations", but the
    // file name in the message is "Galatians.txt".
    ClickRow(*form, 8);
    // One warning from the start-up plus one error for each of the two clicks.
    ASSERT_EQ(dialogs.Dialogs.size(), 3u);
    EXPECT_EQ(dialogs.Dialogs[1].Text, "Cannot open file Matthew.txt");
    EXPECT_EQ(dialogs.Dialogs[1].Kind, DialogKind::Error);
    EXPECT_EQ(dialogs.Dialogs[2].Text, "Cannot open file Galatians.txt");
    EXPECT_TRUE(form->Window().isVisible());
    EXPECT_EQ(MemoLines(*form), std::vector<std::string>{""});
}

TEST_F(ReaderLifecycle, AFileThatCannotBeOpenedLeavesThePreviousText) {
    CopyBundledArchive();
    ReaderWindow form = CreateReader();
    ShowReader(*form);
    ClickRow(*form, 0);
    // Removed after the extraction, so only this one book fails to open.
    std::filesystem::remove("Mark.txt");
    ClickRow(*form, 1);
    // A single dialog also shows that a start-up with the whole archive is silent.
    ASSERT_EQ(dialogs.Dialogs.size(), 1u);
    EXPECT_EQ(dialogs.Dialogs[0].Text, "Cannot open file Mark.txt");
    EXPECT_EQ(MemoLines(*form), LinesOf(BundledBook("Matthew.txt")));
}

TEST_F(ReaderLifecycle, ADamagedArchiveShowsTheExtractorsMessagesThenTheWindow) {
    writers::ZipEntry damaged = writers::StoredEntry("Mark.txt", BytesOf("altered text"));
    // Flips one bit of the recorded checksum and leaves the data alone, so the entry fails its
    // check although its text can still be read.
    damaged.Crc32 ^= 1;
    WriteFile("VUDUVEDEZ.zip", writers::BuildZip({writers::StoredEntry("Matthew.txt", BytesOf("first")), damaged}));
    {
        ReaderWindow form = CreateReader();
        ASSERT_EQ(dialogs.Dialogs.size(), 1u);
        // A position of 0 means that the message starts with these words; what follows them is
        // left open.
        EXPECT_EQ(dialogs.Dialogs[0].Text.find("Soubor Mark.txt má chybné CRC !"), 0u);
        EXPECT_EQ(dialogs.Dialogs[0].Kind, DialogKind::Warning);
        EXPECT_FALSE(dialogs.Dialogs[0].WhileWindowVisible);
        ShowReader(*form);
        // Row 1 is Mark: the entry with the wrong checksum is still written and shown.
        ClickRow(*form, 1);
        EXPECT_EQ(MemoLines(*form), std::vector<std::string>{"altered text"});
    }
    // Both files were written by the start-up extraction, the damaged one too.
    EXPECT_FALSE(Exists("Matthew.txt"));
    // The extraction wrote this file in spite of the warning, so it is deleted at the end like any
    // other book.
    EXPECT_FALSE(Exists("Mark.txt"));
}

TEST_F(ReaderLifecycle, TheEndDeletesTheBooksItWroteAndNothingElse) {
    CopyBundledArchive();
    WriteFile("notes.txt", "mine");
    { ReaderWindow form = CreateReader(); }
    // The window lived only inside the braces above, so its destruction has already removed the
    // books.
    for (const Book& book : BookTable()) EXPECT_FALSE(Exists(book.File)) << book.File;
    EXPECT_TRUE(Exists("VUDUVEDEZ.zip"));
    EXPECT_EQ(ReadFile("notes.txt"), BytesOf("mine"));
}

TEST_F(ReaderLifecycle, AUsersBookNamedFileIsKeptWhenNoArchiveWroteIt) {
    WriteFile("Acts.txt", "my own notes on Acts");
    { ReaderWindow form = CreateReader(); }
    // The name matches a book, but with no archive nothing was extracted, and the name alone must
    // not get a file deleted.
    EXPECT_EQ(ReadFile("Acts.txt"), BytesOf("my own notes on Acts"));
}

TEST_F(ReaderLifecycle, AUsersFileThatTheExtractionOverwroteIsDeleted) {
    CopyBundledArchive();
    WriteFile("Acts.txt", "my own notes on Acts");
    {
        ReaderWindow form = CreateReader();
        // Checked while the window lives: the user's notes are already replaced, so what the end
        // deletes is the bundled text.
        EXPECT_EQ(ReadFile("Acts.txt"), BytesOf(BundledBook("Acts.txt")));
    }
    EXPECT_FALSE(Exists("Acts.txt"));
}

TEST_F(ReaderLifecycle, ABookFileMadeAnewDuringTheRunIsKept) {
    CopyBundledArchive();
    {
        ReaderWindow form = CreateReader();
        // Removing the file and writing it again makes a new file under the old name, instead of
        // changing the extracted one in place.
        std::filesystem::remove("Luke.txt");
        WriteFile("Luke.txt", "saved by another program");
    }
    EXPECT_EQ(ReadFile("Luke.txt"), BytesOf("saved by another program"));
    // Shows that the deletion did run, so Luke.txt was spared and not merely missed.
    EXPECT_FALSE(Exists("Matthew.txt"));
}

// The ways the window can be closed while the message loop runs; each ends
// the loop, and the end deletes the books.
struct ClosingWay {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* Name;
    std::function<void(TForm1&)> Close;
};

class ReaderClosing : public ReaderLifecycle, public testing::WithParamInterface<ClosingWay> {};

TEST_P(ReaderClosing, EndsTheLoopAndDeletesTheBooks) {
    CopyBundledArchive();
    // Made through the application and not held by a ReaderWindow, so no scope in this test
    // destroys it: the books must be gone once Run() has returned.
    TForm1& form = TestApplication().CreateForm<TForm1>();
    bool shownInLoop = false;
    // Queued before Run(), so it fires inside the loop. The captured references stay valid because
    // Run() returns only after the loop has ended.
    QTimer::singleShot(0, [&form, &shownInLoop] {
        // Recorded before closing. It proves that the books were there, without which the checks
        // for missing files would pass for nothing.
        shownInLoop = form.Window().isVisible() && Exists("Matthew.txt");
        GetParam().Close(form);
    });
    TestApplication().Run();
    EXPECT_TRUE(shownInLoop);
    for (const Book& book : BookTable()) EXPECT_FALSE(Exists(book.File)) << book.File;
    EXPECT_TRUE(dialogs.Dialogs.empty());
}

// The menu way triggers the Close1 item's action. The signal way raises SIGTERM in the test
// program itself, whose default action would kill it, so the test can pass only if the application
// handles the signal.
INSTANTIATE_TEST_SUITE_P(Ways, ReaderClosing,
                         testing::Values(ClosingWay{"FileClose",
                                                    [](TForm1& form) {
                                                        dynamic_cast<platform::gui::TMenuItem&>(
                                                            *form.FindComponent("Close1"))
                                                            .Action()
                                                            .trigger();
                                                    }},
                                         ClosingWay{"CloseButton",
                                                    [](TForm1& form) {
                                                        // Sent to the native window handle, where a request
                                                        // from the window system arrives, and not by calling
                                                        // close() on the widget.
                                                        QCloseEvent close;
                                                        QApplication::sendEvent(form.Window().windowHandle(), &close);
                                                    }},
                                         ClosingWay{"TerminationRequest", [](TForm1&) { std::raise(SIGTERM); }}),
                         [](const testing::TestParamInfo<ClosingWay>& info) { return std::string(info.param.Name); });

}  // namespace
