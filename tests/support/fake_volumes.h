#pragma once
// A volume table the test writes by hand, installed while it lives.

#include "platform/volumes.h"
#include "support/scoped_install.h"

class FakeVolumes final : public Platform::VolumeTable {
public:
    explicit FakeVolumes(QList<Platform::Volume> list = {}) : list(std::move(list)) {}
    FakeVolumes(const FakeVolumes&) = delete;
    FakeVolumes& operator=(const FakeVolumes&) = delete;

    QList<Platform::Volume> volumes() const override { return list; }

    QList<Platform::Volume> list;

private:
    ScopedInstall<const Platform::VolumeTable> m_installed{Platform::installVolumeTable, this};
};
