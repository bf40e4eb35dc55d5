#pragma once
// A local date and time that stands still until the test moves it.

#include "shared/system.h"
#include "support/scoped_install.h"

class FixedDateTime final : public System::DateTimeSource {
public:
    explicit FixedDateTime(QDateTime at) : now(std::move(at)) {}
    QDateTime localNow() const override { return now; }
    QDateTime now;

private:
    ScopedInstall<System::DateTimeSource> m_installed{System::installDateTimeSource, this};
};
