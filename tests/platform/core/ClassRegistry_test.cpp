/*
 * Checks that objects can be made from a registered name, with or without arguments, and that a
 * scoped registration ends with its scope. The registry is one shared instance, so the tests
 * register through ScopedRegistration and leave no names behind for others.
 */
#include "platform/core/ClassRegistry.h"

#include <gtest/gtest.h>

#include "support/ScopedRegistration.h"

namespace {

using platform::ClassRegistry;

struct Made : platform::Object {
    void init() override { initialised = true; }
    bool initialised = false;
    bool flag = false;
};

TEST(ClassRegistry, CreatesByNameWithArgumentsAndGivesNothingForUnknownNames) {
    testing_support::ScopedRegistration plain = testing_support::ScopedRegistration::of<Made>("Made");
    testing_support::ScopedRegistration withArgs("MadeWithFlag", [](const ClassRegistry::Args& args) {
        auto m = platform::make<Made>();
        // Argument 0 if it is a bool, otherwise the default false. That is why the string passed
        // below gives false and not an error.
        m->flag = ClassRegistry::arg(args, 0, false);
        return std::static_pointer_cast<platform::Object>(m);
    });
    auto made = ClassRegistry::instance().createAs<Made>("Made");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->initialised);  // made through the factory: init() has run
    EXPECT_TRUE(ClassRegistry::instance().createAs<Made>("MadeWithFlag", {true})->flag);
    EXPECT_FALSE(ClassRegistry::instance().createAs<Made>("MadeWithFlag", {std::string("not a flag")})->flag);
    EXPECT_EQ(ClassRegistry::instance().create("Unknown"), nullptr);
}

TEST(ClassRegistry, AScopedDoubleGivesBackWhatWasThere) {
    {
        testing_support::ScopedRegistration outer = testing_support::ScopedRegistration::of<Made>("Thing");
        {
            // Replaces the outer factory with one that makes nothing. The inner scope has to end
            // first, so that the outer factory is put back before it is removed in its turn.
            testing_support::ScopedRegistration inner("Thing", [](const ClassRegistry::Args&) { return nullptr; });
            EXPECT_EQ(ClassRegistry::instance().create("Thing"), nullptr);
        }
        EXPECT_NE(ClassRegistry::instance().create("Thing"), nullptr);
    }
    EXPECT_FALSE(ClassRegistry::instance().has("Thing"));
}

}  // namespace
