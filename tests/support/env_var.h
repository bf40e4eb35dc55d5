/*
 * Objects for the same variable must end in reverse order of creation, since each puts back the
 * value it found.
 */
#pragma once
// Sets an environment variable for the life of the object.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

class EnvVar {
public:
    EnvVar(const char* name, const QString& value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        qputenv(name, value.toLocal8Bit());
    }
    ~EnvVar()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* m_name;
    // Empty when the variable was not set, which differs from set to an empty value.
    std::optional<QByteArray> m_old;
};
