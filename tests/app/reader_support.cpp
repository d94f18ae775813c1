/*
 * Drives the reader window for the tests and supplies the data that they compare it with. The
 * expected text is read from the unpacked books in the data folder, apart from the archive that
 * the reader extracts, so the two routes check each other. A DialogLog has to exist before a
 * window is created if the start-up's dialogs are to be recorded, and a window has to be shown
 * before its rows are clicked. The waiting helpers use fatal assertions, which leave only the
 * helper: the calling test goes on.
 */
#include "tests/app/reader_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace reader_testing {

const std::vector<Book>& BookTable() {
    // Built once, at the first call. The Item and File spellings differ on purpose in the
    // Galatians row, so neither can be derived from the other.
    static const std::vector<Book> table = {
        {"Matthew", "Matthew.txt"},
        {"Mark", "Mark.txt"},
        {"Luke", "Luke.txt"},
        {"John", "John.txt"},
        {"Acts", "Acts.txt"},
        {"Romans", "Romans.txt"},
        {"Corinthians1", "Corinthians1.txt"},
        {"Corinthians2", "Corinthians2.txt"},
        {"Galations", "Galatians.txt"},
        {"Ephesians", "Ephesians.txt"},
        {"Philippians", "Philippians.txt"},
        {"Colossians", "Colossians.txt"},
        {"Thessalonians1", "Thessalonians1.txt"},
        {"Thessalonians2", "Thessalonians2.txt"},
        {"Timothy1", "Timothy1.txt"},
        {"Timothy2", "Timothy2.txt"},
        {"Titus", "Titus.txt"},
        {"Philemon", "Philemon.txt"},
        {"Hebrews", "Hebrews.txt"},
        {"James", "James.txt"},
        {"Peter1", "Peter1.txt"},
        {"Peter2", "Peter2.txt"},
        {"John1", "John1.txt"},
        {"John2", "John2.txt"},
        {"John3", "John3.txt"},
        {"Jude", "Jude.txt"},
        {"Revelation", "Revelation.txt"},
    };
    return table;
}

void CopyBundledArchive() {
    std::filesystem::copy_file(std::string(ZELK_DATA_DIR) + "/VUDUVEDEZ.zip", "VUDUVEDEZ.zip");
}

std::string BundledBook(const std::string& file) {
    // Binary mode keeps CR LF as it is. A file that cannot be opened gives an empty string and no
    // error.
    std::ifstream in(std::string(ZELK_DATA_DIR) + "/books/" + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

QString BundledBookShown(const std::string& file) {
    QString text = platform::gui::DecodeText(BundledBook(file), platform::gui::RUSSIAN_CHARSET);
    text.replace("\r\n", "\n");
    // Takes off one line end only, so an empty last line of the book stays.
    if (text.endsWith('\n')) text.chop(1);
    return text;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // A last line without CR LF runs to the end of the text. "a\r\nb" and "a\r\nb\r\n" both
        // give a and b, and an empty text gives no lines.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

DialogLog::DialogLog() {
    // The function holds this object's address, so the destructor must put the previous one back.
    previous_ = platform::SetDialogFunction(
        [this](const std::string& text, platform::DialogKind kind, platform::DialogButton button, int) {
            bool visible = false;
            for (const QWidget* window : QApplication::topLevelWidgets()) visible = visible || window->isVisible();
            Dialogs.push_back({text, kind, button, visible});
        });
}

DialogLog::~DialogLog() { platform::SetDialogFunction(previous_); }

ReaderWindow CreateReader() { return platform::gui::TForm::Create<TForm1>(); }

void ShowReader(TForm1& form) {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.Window()));
}

void ShowActiveReader(TForm1& form) {
    ShowReader(form);
    form.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.Window()));
}

void TypeText(QWidget& widget, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, &widget, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

void ClickRow(TForm1& form, int row) {
    QListWidget& list = form.ListBox1->List();
    // The rectangle is in viewport coordinates, so a row out of view must be scrolled in before it
    // is measured.
    list.scrollToItem(list.item(row));
    const QRect rect = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
}

std::vector<std::string> MemoLines(const TForm1& form) { return form.Memo1->Lines(); }

}  // namespace reader_testing
