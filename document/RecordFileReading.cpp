/*
 * Runs ReadOtherDataFile on a thread of its own. Its progress callback stores the bytes read and
 * the file size in atomics that the window can poll, and it stops the read once Cancel has set the
 * flag.
 */
#include "RecordFileReading.h"

#include <QThread>

RecordFileReading::RecordFileReading(const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path)
{
}

RecordFileReading::~RecordFileReading()
{
    if (m_thread) {
        Cancel();
        m_thread->wait();
    }
}

void RecordFileReading::Start()
{
    if (m_thread)
        return;
    m_thread.reset(QThread::create([this] {
        m_result = ReadOtherDataFile(m_path, *m_records, [this](qint64 read, qint64 size) {
            m_size = size;
            m_read = read;
            return !m_cancelled;
        });
    }));
    // Queued to this object's thread: the result is read there once the read's thread ended.
    connect(m_thread.get(), &QThread::finished, this, [this] {
        // Makes sure the thread has fully ended before finished lets anyone read the result.
        m_thread->wait();
        emit finished();
    });
    m_thread->start();
}

void RecordFileReading::Cancel()
{
    m_cancelled = true;
}
