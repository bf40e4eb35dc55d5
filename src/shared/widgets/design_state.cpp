/*
 * Records the state of the widgets below a window and puts it back later. take() replaces the
 * previous record with an entry for each descendant, the window itself not included, and restore()
 * goes through the entries, skipping those whose widget is null. valueOf() and setValue() test the
 * same classes, so a new kind of control needs a branch in both.
 */
#include "shared/widgets/design_state.h"

#include "shared/widgets/disclosure_triangle.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

QVariant valueOf(const QWidget* w)
{
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isChecked();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentIndex();
    if (const auto* s = qobject_cast<const QAbstractSlider*>(w))
        return s->value();
    if (const auto* p = qobject_cast<const QProgressBar*>(w)) // its range too: a run sets it
        return QVariantList{p->minimum(), p->maximum(), p->value()};
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    if (const auto* d = qobject_cast<const DisclosureTriangle*>(w))
        return d->value();
    // Invalid for any other class: restore() then sets no value.
    return {};
}

void setValue(QWidget* w, const QVariant& v)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setChecked(v.toBool());
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(v.toString());
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(v.toString());
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentIndex(v.toInt());
    else if (auto* s = qobject_cast<QAbstractSlider*>(w))
        s->setValue(v.toInt());
    else if (auto* p = qobject_cast<QProgressBar*>(w)) {
        // The range goes first because QProgressBar ignores a value outside it: with 0..100 still
        // in force, a stored 300 of 0..500 would be lost.
        const QVariantList range = v.toList();
        p->setRange(range.value(0).toInt(), range.value(1).toInt());
        p->setValue(range.value(2).toInt());
    }
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setPlainText(v.toString());
    else if (auto* d = qobject_cast<DisclosureTriangle*>(w))
        d->setValue(v.toBool());
}

} // namespace

void DesignState::take(QWidget* window)
{
    m_controls.clear();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A button's value is its checked state, so its caption is kept separately.
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        // WA_ForceDisabled tells that the widget itself was disabled. isEnabled() is also false
        // under a disabled parent, and restoring that would leave the child disabled once the
        // parent is enabled again.
        m_controls.append({w, w->testAttribute(Qt::WA_ForceDisabled), w->isHidden(), valueOf(w),
                           b ? b->text() : QString(), w->toolTip(),
                           w->geometry()});
    }
}

void DesignState::restore() const
{
    for (const Control& c : m_controls) {
        if (!c.widget)
            continue;
        // Holds back the widget's signals until the end of this pass, so that slots connected to
        // them do not take the restored values for the user's changes.
        const QSignalBlocker quiet(c.widget);
        c.widget->setEnabled(!c.forcedOff);
        c.widget->setHidden(c.hidden);
        c.widget->setToolTip(c.toolTip);
        c.widget->setGeometry(c.geometry);
        if (c.value.isValid())
            setValue(c.widget, c.value);
        if (auto* b = qobject_cast<QAbstractButton*>(c.widget.data()))
            b->setText(c.text);
    }
}
