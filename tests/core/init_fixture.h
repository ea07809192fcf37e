#pragma once
// Fresh globals, no hooks connected and a fixed machine: a 1024 x 768 screen
// at 15 twips per pixel, the program in C:\KVL2001, revision 1.

#include "support/fixed_environment.h"
#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"

#include <gtest/gtest.h>

namespace kvl::test {

using kvl::testing::fixedEnvironment;

class FreshStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        resetCoreHooks();
        setStartEnvironment(fixedEnvironment());
    }
    void TearDown() override
    {
        resetCoreHooks();
        resetGlobals();
        setStartEnvironment(fixedEnvironment());
    }
    static void initialize(int16_t mode)
    {
        int16_t m = mode;
        Initialize(m);
    }
};

// Started once in mode 0, as the program does before anything else.
class AfterStart : public FreshStart {
protected:
    void SetUp() override
    {
        FreshStart::SetUp();
        initialize(0);
    }
};

} // namespace kvl::test
