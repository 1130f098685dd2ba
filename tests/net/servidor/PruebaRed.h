#pragma once

#include "SinProxyDelSistema.h"
#include "net/RelojRed.h"
#include "net/ThttpRTC.h"

#include <gtest/gtest.h>

// Fixture of tests that run requests against the fake peers: a second of the
// runner and of the connection window lasts 100 ms (a test may change it),
// the environment names no proxy, and no test authority stays trusted after
// the test.
class PruebaRed : public ::testing::Test {
protected:
    void SetUp() override { reloj_red::establecerMsPorSegundo(100); }
    void TearDown() override
    {
        reloj_red::establecerMsPorSegundo(1000);
        ThttpRTC::ConfiarTambienEn({});
    }

private:
    SinProxyDelSistema sinProxy_;
};
