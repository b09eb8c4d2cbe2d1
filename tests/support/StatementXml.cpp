/*
 * Builds statement XML for the tests as text with a "{p}" placeholder wherever an element name
 * starts, so every piece is written once and Document decides at the end whether names carry
 * "ns2:" or nothing. Element, Xml and Cancel make the pieces, Body wraps them with the fixed
 * person, and Document adds the root, the inner element and the namespace declaration of the
 * chosen form before encoding to UTF-8.
 */
#include "StatementXml.h"

using namespace Qt::StringLiterals;

namespace StatementXml {

QString Element(const char* name, const QString& text)
{
    // Both placeholders are filled in one arg call, so a "%1" inside the text stays as written. An
    // empty text drops the whole element, which is how the empty optional fields of Event and
    // Ready are left out.
    return text.isEmpty() ? QString() : u"<{p}%1>%2</{p}%1>"_s.arg(QString::fromUtf8(name), text);
}

QString Xml(const Event& e)
{
    return u"<{p}Мероприятие><{p}Работодатель>"_s + Element("РегНомер", QString::fromUtf8(e.reg))
        + Element("НаименованиеОрганизации", QString::fromUtf8(e.employer)) + Element("ИНН", QString::fromUtf8(e.inn))
        + Element("КПП", u"770101001"_s) + u"</{p}Работодатель>"_s + Element("UUID", QString::fromUtf8(e.uuid))
        + Element("Дата", QString::fromUtf8(e.date)) + Element("Вид", QString::fromUtf8(e.kind))
        + Element("Должность", u"Инженер"_s) + Element("ЯвляетсяСовместителем", QString::fromUtf8(e.partTime))
        + Element("СтруктурноеПодразделение", u"Отдел"_s) + Element("Основание", u"Приказ от 01.02.2021 № 5"_s)
        + u"</{p}Мероприятие>\n"_s;
}

QString Xml(const Ready& r)
{
    return u"<{p}ПериодРаботы>"_s + Element("НаименованиеРаботодателя", QString::fromUtf8(r.employer))
        + Element("РегНомер", QString::fromUtf8(r.reg)) + Element("ПериодРаботыС", QString::fromUtf8(r.from))
        + Element("ПериодРаботыПо", QString::fromUtf8(r.to)) + u"</{p}ПериодРаботы>\n"_s;
}

QString Cancel(const char* uuid)
{
    return u"<{p}МероприятиеОтменяемое>"_s + Element("UUID", QString::fromUtf8(uuid)) + Element("Дата", u"2022-01-01"_s)
        + u"</{p}МероприятиеОтменяемое>\n"_s;
}

const QString Person = u"<{p}ЗЛ><{p}ФИО><{p}Фамилия>Иванова</{p}Фамилия><{p}Имя>Анна</{p}Имя>"
                       u"<{p}Отчество>Петровна</{p}Отчество></{p}ФИО><{p}СНИЛС>123-456-789 01</{p}СНИЛС></{p}ЗЛ>\n"_s;

QString Body(const std::vector<Event>& events, const std::vector<Ready>& ready, const QString& more)
{
    QString body = Person + u"<{p}ТрудоваяДеятельность>\n"_s;
    for (const Ready& r : ready)
        body += Xml(r);
    for (const Event& e : events)
        body += Xml(e);
    return body + more + u"</{p}ТрудоваяДеятельность>\n"_s;
}

QByteArray Document(const QString& body, Form form)
{
    // NoNamespace counts as neither, so it gets the ЭДПФР root and no xmlns at all.
    const bool sfr = form == Form::Sfr2023 || form == Form::Prefixed2023;
    const bool prefixed = form == Form::Prefixed2020 || form == Form::Prefixed2023;
    const QString root = sfr ? u"ЭДСФР"_s : u"ЭДПФР"_s;
    const QString inner = sfr ? u"СТД-СФР"_s : u"СТД-ПФР"_s;
    const QString space = sfr ? u"http://пф.рф/СТД-СФР/2023-01-10"_s : u"http://пф.рф/СТД-ПФР/2020-10-02"_s;
    const QString p = prefixed ? u"ns2:"_s : QString();
    QString declaration;
    if (form != Form::NoNamespace)
        declaration = prefixed ? u" xmlns:ns2=\""_s + space + u'"' : u" xmlns=\""_s + space + u'"';
    QString text = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<{p}"_s + root + declaration + u"><{p}"_s + inner
        + u">\n"_s + body + u"</{p}"_s + inner + u"></{p}"_s + root + u">\n"_s;
    // Replaces the placeholder across body and frame alike: with Prefixed2023 "<{p}ЗЛ>" becomes
    // "<ns2:ЗЛ>", otherwise "<ЗЛ>".
    return text.replace(u"{p}"_s, p).toUtf8();
}
} // namespace StatementXml
