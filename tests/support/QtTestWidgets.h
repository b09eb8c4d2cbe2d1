#pragma once

#include <QAbstractItemView>
#include <QStringList>
#include <QWidget>

// The window's control of that object name; a test without it cannot go on.
template <typename Control> Control* Find(const QWidget& form, const char* name)
{
    auto* control = form.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        qFatal("missing control: %s", name);
    return control;
}

// The lines a list shows, as its model gives them to the view.
inline QStringList Lines(const QAbstractItemView* list)
{
    QStringList lines;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        lines.append(list->model()->index(i, 0).data().toString());
    return lines;
}
