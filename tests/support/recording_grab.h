#pragma once
// A screen grabber the test answers by hand, in force while it lives: it
// records each request and keeps its end for finish().

#include "platform/screen_grab.h"
#include "support/installed.h"

#include <QImage>
#include <QList>

#include <functional>

class RecordingGrab final : public Platform::ScreenGrab {
public:
    void start(const Platform::GrabRequest& request, std::function<void(int)> finished) override
    {
        requests << request;
        m_finished = std::move(finished);
    }
    // Ends the last request: with a picture written to its destination
    // (exit code 0), or cancelled when `picture` is null.
    void finish(const QImage& picture)
    {
        const bool written = !picture.isNull() && picture.save(requests.last().destination, "PNG");
        std::exchange(m_finished, {})(written ? 0 : 1);
    }

    QList<Platform::GrabRequest> requests;

private:
    std::function<void(int)> m_finished;
    Installed<Platform::ScreenGrab*> m_installed{&Platform::installScreenGrab, this};
};
