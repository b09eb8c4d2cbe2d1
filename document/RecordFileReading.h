#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "RecordImportText.h"
#include "RecordTable.h"
#endif

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

// A read of another data file for an import (ReadOtherDataFile) on a thread of its own, so that
// the window answers meanwhile, can show how far the read got and can stop it.
class RecordFileReading : public QObject {
    Q_OBJECT

public:
    explicit RecordFileReading(const QString& path, QObject* parent = nullptr);
    // Stops a read that still runs and waits for it.
    ~RecordFileReading() override;

    // Starts the read; finished follows, from the event loop of this object's thread.
    void Start();
    // Asks the read to stop after the piece it reads: finished follows, with Result().cancelled.
    void Cancel();

    // How much of the file is read; its size, 0 until known.
    qint64 BytesRead() const { return m_read; }
    qint64 Size() const { return m_size; }
    // After finished: how the read ended, and the records, taken once.
    const OtherFileRead& Result() const { return m_result; }
    std::unique_ptr<RecordTable> TakeRecords() { return std::move(m_records); }

signals:
    void finished();

private:
    QString m_path;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_cancelled{false};
    std::atomic<qint64> m_read{0};
    std::atomic<qint64> m_size{0};
    // Written by the read's thread, read after it ended.
    OtherFileRead m_result;
    std::unique_ptr<RecordTable> m_records = std::make_unique<RecordTable>();
};
