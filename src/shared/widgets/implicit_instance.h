#pragma once
// The one instance of a window class, made on first use. A window that is
// deleted (closed for good) is made again at the next use.

#include <QPointer>

template <class W>
W& ImplicitInstance()
{
    static QPointer<W> instance;
    if (!instance)
        instance = new W;
    return *instance;
}
