#pragma once
// Puts a stand-in service in place for the life of the object through the
// service's install function (which returns the one it replaces), and puts
// the replaced one back at the end.

template <class Service>
class ScopedInstall {
public:
    using Install = Service* (*)(Service*);
    ScopedInstall(Install install, Service* standIn) : m_install(install), m_replaced(install(standIn)) {}
    ~ScopedInstall() { m_install(m_replaced); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Install m_install;
    Service* m_replaced;
};
