#pragma once
// What every window does for people who use the keyboard or a screen reader:
// the Tab order in reading order, a name for each control, Return on a focused
// button, and a pressable role for the few pictures that act as controls.

#include <QAccessible>
#include <QString>
#include <functional>
#include <initializer_list>

class QEvent;
class QObject;
class QWidget;

// Tab goes from each control to the next, in the order given.
void ChainTabOrder(std::initializer_list<QWidget*> controls);

// The name a screen reader says; the tooltip, where there is one, becomes the description.
void NameForReaders(QWidget* control, const QString& name);

// Return clicks the focused push button, also in windows that are no dialog.
void ReturnClicksFocusedButtons(QWidget* window);

// A picture that acts as a control (the main window's profile field): screen
// readers see it with `role` and a press action that sends it Space.
void ActAsControl(QWidget* picture, QAccessible::Role role);

// Runs `handler` on every event `target` receives; true from it swallows the event.
void WatchEvents(QObject* target, std::function<bool(QEvent*)> handler);
