// Runtime/Testing/LoopbackWithoutProxy.h
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

namespace Orvex {

// A proxy named by the environment must not carry requests meant for a loopback server; a test
// program that talks to one adds this environment.
class LoopbackWithoutProxy : public testing::Environment {
public:
    void SetUp() override { setenv("no_proxy", "127.0.0.1", 1); }
};

} // namespace Orvex
