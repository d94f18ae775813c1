// The reader window: the book list on the left, the chosen book's text on
// the right, and the File menu. At its creation it unpacks the books from
// the archive in the current folder; at its end it deletes the book files
// that this unpacking wrote.
//
// Every setting of the window and its components, the book table included,
// is in its description zelk1.form, built into the program as a resource.
#pragma once

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/file_state.h"
#include "platform/gui/form.h"
#include "platform/gui/list_box.h"
#include "platform/gui/memo.h"
#include "unzip/component/tqZip.h"

namespace reader {
class ReaderFeatures;
}

class TForm1 : public platform::gui::TForm {
public:
    TForm1();
    ~TForm1() override;

    platform::gui::TMemo* Memo1 = nullptr;
    platform::gui::TListBox* ListBox1 = nullptr;
    tqzip::TUnZip* UnZip1 = nullptr;
    // The book table: the file of list item i, a name relative to the current folder.
    std::vector<std::string> BookFiles;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void ListBox1Click(TObject* Sender);
    void Close1Click(TObject* Sender);

    std::any MethodAddress(const std::string& name) const override;
    const std::vector<platform::PropertyInfo>& Properties() const override;
    // Finds Memo1, ListBox1 and UnZip1, checks that every list item has its
    // file, and adds the reader's features (reader_features.h).
    void Loaded() override;

    reader::ReaderFeatures& Features() const { return *features_; }

private:
    // The files that the start-up extraction created or overwrote, as it left them.
    std::set<platform::FileState> FWrittenFiles;
    std::unique_ptr<reader::ReaderFeatures> features_;
};
