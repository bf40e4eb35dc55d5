#pragma once
// The one way tests replace a service of the program: the stand-in goes in
// through the service's install function for the life of the object, and the
// one it replaced goes back when the object ends.
//     Installed<Platform::FileViewer*> viewer{&Platform::installFileViewer, &recording};

#include <utility>

template <class Service>
class Installed {
public:
    using Install = Service (*)(Service);

    Installed(Install install, Service standIn) : m_install(install), m_replaced(install(std::move(standIn))) {}
    ~Installed() { m_install(std::move(m_replaced)); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    Install m_install;
    Service m_replaced;
};
