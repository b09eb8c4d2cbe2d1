#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Statements of the electronic work book for the tests, written from the element names: the
// forms a statement is written in, its events, ready periods and cancellations.
namespace StatementXml {

// The Fund's two namespaces, with the elements prefixed or not, and no namespace at all.
enum class Form { Pfr2020, Sfr2023, Prefixed2020, Prefixed2023, NoNamespace };

struct Event {
    const char* reg; // РегНомер; "" leaves it out
    const char* employer;
    const char* date;
    const char* kind;
    const char* partTime = "0";
    const char* uuid = "";
    const char* inn = "";
};

struct Ready {
    const char* employer;
    const char* reg;
    const char* from;
    const char* to; // "" leaves it out
};

// An element of the statement, "{p}" standing where a prefix goes; nothing for an empty text.
QString Element(const char* name, const QString& text);
QString Xml(const Event& e);
QString Xml(const Ready& r);
// A МероприятиеОтменяемое naming the event of `uuid`.
QString Cancel(const char* uuid);
// Анна Петровна Иванова, СНИЛС 123-456-789 01.
extern const QString Person;
// The person, the ready periods, the events and `more` inside ТрудоваяДеятельность.
QString Body(const std::vector<Event>& events, const std::vector<Ready>& ready = {}, const QString& more = {});
// The whole document in the form, as UTF-8.
QByteArray Document(const QString& body, Form form = Form::Pfr2020);

} // namespace StatementXml
