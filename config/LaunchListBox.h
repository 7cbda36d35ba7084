#pragma once
// The launch list's box: one 14-pixel line per entry title. Drags are taken from the source
// the page allows, and a drop is handed to the page.
#include <QListWidget>

#include <functional>

class LaunchListBox : public QListWidget {
    Q_OBJECT
public:
    using DragTest = std::function<bool(QObject* source)>;
    using DropHandler = std::function<void(QObject* source)>;

    LaunchListBox(QWidget* parent, DragTest accepts, DropHandler dropped);

    void ShowTitles(const QStringList& titles);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    DragTest m_accepts;
    DropHandler m_dropped;
};
