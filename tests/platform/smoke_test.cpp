/*
 * Starts a runtime, moves its clock by 10 ms and reads the time back.
 */
#include <gtest/gtest.h>
#include "platform/core/Runtime.h"
TEST(Smoke, Runs) { platform::Runtime rt; rt.clock().advance(10); EXPECT_EQ(rt.clock().now(), 10); }
