#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "Kinds.h"
#endif

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QTableWidget;

// "Виды стажа пользователя": the user's kinds as a table, a row a kind (name, marks with their
// coefficients, marks taken out, thresholds, as the texts ParseKind reads), rows added by
// "Добавить" (Alt+Д) and removed by "Удалить" (Alt+У). "OK" checks every row: the first wrong entry
// is told through `showMessage`, naming the kind and the entry, its row selected, and the dialog
// stays; otherwise the kinds are written to `path` and the dialog closes. Rows left wholly empty
// are no kinds.
class KindsDialog : public QDialog {
    Q_OBJECT

public:
    KindsDialog(const QString& path, std::function<void(const QString&)> showMessage, QWidget* parent = nullptr);

    // The kinds written, once accepted.
    const std::vector<ServiceKind>& Kinds() const { return m_kinds; }

    void AddClick();
    void DeleteClick();
    void accept() override;

private:
    QString m_path;
    std::function<void(const QString&)> m_showMessage;
    std::vector<ServiceKind> m_kinds;
    QTableWidget* KindsTable;
};
