#pragma once

#include "pdf/Canal.h"

#include <string_view>

// A channel over bytes that stay the caller's and must outlive the channel.
class TCanalMemoria : public TCanal {
public:
    explicit TCanalMemoria(std::string_view datos);
};
