#include "app/zelk1.h"

#include <map>

#include "app/reader_features.h"
#include "platform/file.h"
#include "platform/gui/register_classes.h"

using platform::PropertyInfo;
using platform::PropertyValue;

TForm1::TForm1() : TForm("TForm1", ":/forms/zelk1.form") {
    // The classes the description names.
    platform::gui::RegisterGuiClasses();
    tqzip::RegisterUnZipClass();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(TObject*) {
    std::vector<std::string> created;
    {
        platform::FileCreationRecorder recorder(created);
        UnZip1->Extract();
    }
    for (const std::string& file : created)
        if (std::optional<platform::FileState> state = platform::StateOf(file)) FWrittenFiles.insert(*state);
}

// Deletes exactly the book files that the start-up extraction wrote and that
// are still as it left them; one that replaced a user's file of the same name
// was written by it too. A book file that was there and not written, or that
// was changed or made anew since, is left alone; so is a file that cannot be
// deleted, without a message.
void TForm1::FormDestroy(TObject*) {
    for (const std::string& file : BookFiles) {
        std::optional<platform::FileState> state = platform::StateOf(file);
        if (state && FWrittenFiles.contains(*state)) platform::DeleteFile(file);
    }
}

void TForm1::ListBox1Click(TObject*) {
    for (std::size_t i = 0; i < BookFiles.size(); ++i)
        if (ListBox1->Selected(static_cast<int>(i))) Memo1->LoadLinesFromFile(BookFiles[i]);
}

void TForm1::Close1Click(TObject*) { Close(); }

std::any TForm1::MethodAddress(const std::string& name) const {
    using Handler = void (TForm1::*)(TObject*);
    static const std::map<std::string, Handler> handlers = {
        {"FormCreate", &TForm1::FormCreate},
        {"FormDestroy", &TForm1::FormDestroy},
        {"ListBox1Click", &TForm1::ListBox1Click},
        {"Close1Click", &TForm1::Close1Click},
    };
    auto found = handlers.find(name);
    if (found == handlers.end()) return TForm::MethodAddress(name);
    // A handler acts on the form; looking it up does not.
    auto& self = const_cast<TForm1&>(*this);
    return platform::TNotifyEvent([&self, handler = found->second](TObject* Sender) { (self.*handler)(Sender); });
}

const std::vector<PropertyInfo>& TForm1::Properties() const {
    static const std::vector<PropertyInfo> properties = [] {
        std::vector<PropertyInfo> all = FormProperties();
        all.push_back({"BookFiles",
                       [](TComponent& c, const PropertyValue& v) {
                           static_cast<TForm1&>(c).BookFiles =
                               platform::ValueAs<std::vector<std::string>>(v, "BookFiles");
                       },
                       [](const TComponent& c) -> PropertyValue { return static_cast<const TForm1&>(c).BookFiles; }});
        return all;
    }();
    return properties;
}

void TForm1::Loaded() {
    TForm::Loaded();
    Memo1 = &Field<platform::gui::TMemo>("Memo1");
    ListBox1 = &Field<platform::gui::TListBox>("ListBox1");
    UnZip1 = &Field<tqzip::TUnZip>("UnZip1");
    if (BookFiles.size() != ListBox1->Items().size())
        throw platform::EReadError("BookFiles must name one file for each item of ListBox1");
    features_ = std::make_unique<reader::ReaderFeatures>(*this);
}
