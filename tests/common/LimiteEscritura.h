#pragma once

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

// Lowers the largest file this process may write, so that a write runs out
// of room half way as on a full disk; the old limit comes back at the end.
// The signal a write beyond it raises is ignored, unless the test is about
// the program doing that itself (`ignorarSenal` false).
class LimiteEscritura {
public:
    explicit LimiteEscritura(rlim_t bytes, bool ignorarSenal = true)
    {
        getrlimit(RLIMIT_FSIZE, &anterior_);
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        if (!ignorarSenal)
            std::signal(SIGXFSZ, senal_);
        rlimit nuevo = anterior_;
        nuevo.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &nuevo), 0);
    }
    ~LimiteEscritura()
    {
        setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, senal_);
    }
    LimiteEscritura(const LimiteEscritura &) = delete;
    LimiteEscritura &operator=(const LimiteEscritura &) = delete;

private:
    rlimit anterior_{};
    void (*senal_)(int) = nullptr;
};
