/*
 * Checks ReadComponent, which fills an existing root component from a form's text and creates the
 * components nested in it. Probe components publish three properties and write what happens to
 * them into one shared event list, so the tests can compare the order of steps as well as the
 * result. The root probe also supplies the one handler that an event property can name. A second,
 * parameterised suite reuses the same fixture for descriptions that must be refused.
 */
#include "platform/form_reader.h"

#include <gtest/gtest.h>

namespace {

using platform::EReadError;
using platform::Identifier;
using platform::PropertyInfo;
using platform::PropertyValue;
using platform::TComponent;
using platform::TNotifyEvent;
using platform::TObject;
using platform::ValueAs;

// The list is a static that outlives each test, so the fixture empties it before use.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A component that notes where it was placed, when it was loaded, and what
// its properties received.
class TProbe : public TComponent {
public:
    using TComponent::TComponent;
    std::string Text;
    TComponent* Target = nullptr;
    TComponent* Parent = nullptr;
    TNotifyEvent OnFire;

    void SetParentComponent(TComponent& parent) override { Parent = &parent; }
    void Loaded() override { Events().push_back("loaded " + Name()); }

    const std::vector<PropertyInfo>& Properties() const override {
        // One table serves all probes, so its setters capture nothing and get the component as an
        // argument. The casts to TProbe hold because the table is handed out by TProbe itself.
        static const std::vector<PropertyInfo> properties = {
            {"Text",
             [](TComponent& c, const PropertyValue& v) {
                 static_cast<TProbe&>(c).Text = ValueAs<std::string>(v, "Text");
                 // Noted after the assignment, so a value that ValueAs refuses by throwing leaves
                 // no event.
                 Events().push_back("set " + c.Name() + ".Text");
             },
             {}},
            {"Target",
             [](TComponent& c, const PropertyValue& v) {
                 // The name is looked up at the moment the property is set, so the component it
                 // names must already exist and have its name by then.
                 static_cast<TProbe&>(c).Target = c.Root().FindComponent(ValueAs<Identifier>(v, "Target").Name);
             },
             {}},
            {"OnFire",
             [](TComponent& c, const PropertyValue& v) {
                 static_cast<TProbe&>(c).OnFire = platform::BindEvent<TNotifyEvent>(c, v, "OnFire");
             },
             {}},
        };
        return properties;
    }
};

// The root: publishes one handler, Fired, which counts its calls.
class TProbeRoot : public TProbe {
public:
    TProbeRoot() : TProbe(nullptr) {}
    int Fired = 0;
    std::any MethodAddress(const std::string& name) const override {
        if (name != "Fired") return {};
        // The lookup is const but the handler counts calls in the object. Casting const away is
        // allowed here because the fixture's root is not itself a const object.
        auto& self = const_cast<TProbeRoot&>(*this);
        // std::any remembers the exact type stored, so the lambda is wrapped as TNotifyEvent
        // first. It refers to this root and must not be called after the root is gone.
        return TNotifyEvent([&self](TObject*) { ++self.Fired; });
    }
};

class FormReader : public testing::Test {
protected:
    FormReader() {
        Events().clear();
        platform::RegisterClass("TProbe", [](TComponent* owner) { return std::make_unique<TProbe>(owner); });
    }
    TProbeRoot root;
};

TEST_F(FormReader, CreatesPlacesSetsAndLoadsInOrder) {
    platform::ReadComponent(root, "TRoot",
                            "object Root1: TRoot\n"
                            "  Text = 'root'\n"
                            "  Target = Inner\n"
                            "  object Outer: TProbe\n"
                            "    Text = 'outer'\n"
                            "    OnFire = Fired\n"
                            "    object Inner: TProbe\n"
                            "      Text = 'inner'\n"
                            "    end\n"
                            "  end\n"
                            "end\n");
    EXPECT_EQ(root.Name(), "Root1");
    // Ownership is flat while parentage follows the nesting: Inner is owned by the root, yet its
    // Parent is Outer.
    ASSERT_EQ(root.ComponentCount(), 2);
    auto& outer = static_cast<TProbe&>(root.Component(0));
    auto& inner = static_cast<TProbe&>(root.Component(1));
    EXPECT_EQ(outer.Name(), "Outer");
    EXPECT_EQ(outer.Owner(), &root);
    EXPECT_EQ(outer.Parent, &root);
    EXPECT_EQ(inner.Owner(), &root);
    EXPECT_EQ(inner.Parent, &outer);
    // A reference to a component declared further down finds it.
    EXPECT_EQ(root.Target, &inner);
    ASSERT_TRUE(outer.OnFire);
    outer.OnFire(&outer);
    EXPECT_EQ(root.Fired, 1);
    // Properties are set from the root downwards in the order of the text. Loaded comes only after
    // the last of them, with the root last.
    EXPECT_EQ(Events(), (std::vector<std::string>{"set Root1.Text", "set Outer.Text", "set Inner.Text", "loaded Outer",
                                                  "loaded Inner", "loaded Root1"}));
}

struct Refused {
    const char* Name;
    const char* Description;
    const char* Message;
};

// FormReader is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RefusedDescription : public FormReader, public testing::WithParamInterface<Refused> {};

TEST_P(RefusedDescription, ThrowsEReadErrorNamingTheLine) {
    try {
        platform::ReadComponent(root, "TRoot", GetParam().Description);
        FAIL() << "accepted";
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDescription,
    testing::Values(
        Refused{"OtherTopClass", "object A: TOther\nend", "Line 1: the description is of class TOther, not TRoot"},
        Refused{"UnknownClass", "object A: TRoot\n  object B: TNowhere\n  end\nend",
                "Line 2: Class TNowhere not found"},
        Refused{"DuplicateName", "object A: TRoot\n  object B: TProbe\n  end\n  object B: TProbe\n  end\nend",
                "Line 4: a component named B already exists"},
        Refused{"UnknownProperty", "object A: TRoot\n  object B: TProbe\n    Colour = 1\n  end\nend",
                "Line 3: B.Colour: Property Colour does not exist"},
        Refused{"WrongKind", "object A: TRoot\n  Text = 5\nend", "Line 2: A.Text: Invalid property value for Text"},
        Refused{"MissingHandler", "object A: TRoot\n  OnFire = Nothing\nend",
                "Line 2: A.OnFire: Invalid handler Nothing for OnFire"}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.Name); });

}  // namespace
