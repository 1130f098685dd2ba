#pragma once

#include "SinProxyDelSistema.h"
#include "net/RelojRed.h"
#include "net/ThttpRTC.h"

#include <gtest/gtest.h>

#include <optional>

// While it lives, requests run against the fake peers: a second of the
// runner and of the connection window lasts 100 ms (a test may change it),
// the environment names no proxy, and no test authority stays trusted
// afterwards.
class EntornoRed {
public:
    EntornoRed() { reloj_red::establecerMsPorSegundo(100); }
    ~EntornoRed()
    {
        reloj_red::establecerMsPorSegundo(1000);
        ThttpRTC::ConfiarTambienEn({});
    }
    EntornoRed(const EntornoRed &) = delete;
    EntornoRed &operator=(const EntornoRed &) = delete;

private:
    SinProxyDelSistema sinProxy_;
};

// Fixture of tests that run requests against the fake peers.
class PruebaRed : public ::testing::Test {
protected:
    void SetUp() override { entorno_.emplace(); }
    void TearDown() override { entorno_.reset(); }

private:
    std::optional<EntornoRed> entorno_;
};
