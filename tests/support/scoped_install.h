#pragma once
// The one way tests replace a service of the program: the stand-in goes in
// through the service's install function (which returns the one it
// replaces) for the life of the object, and the replaced one goes back at
// the end. An interface is installed by pointer, any other service by value:
//     ScopedInstall<Platform::FileViewer> viewer{Platform::installFileViewer, &recording};
//     ScopedInstall<FolderItem> folder{Platform::installResourcesFolder, FolderItem(path)};

#include <type_traits>
#include <utility>

template <class Service>
class ScopedInstall {
public:
    using Held = std::conditional_t<std::is_polymorphic_v<Service>, Service*, Service>;
    using Install = Held (*)(Held);

    ScopedInstall(Install install, Held standIn) : m_install(install), m_replaced(install(std::move(standIn))) {}
    ~ScopedInstall() { m_install(std::move(m_replaced)); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Install m_install;
    Held m_replaced;
};
