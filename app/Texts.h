/*
 * Holds every text the windows show as constexpr QStringView constants over UTF-16 literals,
 * grouped by window and feature. Most texts have %1, %2… placeholders that are filled with
 * QString::arg after toString(), as NameCheck does. Several texts nest: a failure kind and the
 * system's words make FailureWithSystemText, which goes inside the file messages. The lock
 * holder's parts make LockHolderText. The build's version is joined into literals at compile time.
 * The arrays of word forms and month names keep a fixed order that the code indexing them relies
 * on.
 */
#pragma once

#include <QStringView>

// The program's version, one for every place that shows it, from the project's version in CMake.
#ifndef KALMIR_VERSION
#error "KALMIR_VERSION, the program's version, is defined by the build"
#endif

// Every text the windows show to the user, in one place. Control names that only tests and
// assistive technology read stay beside the controls.
namespace Texts {

// The main window.
inline constexpr QStringView ApplicationTitleText = u"Программа расчета стажа";
// A narrow literal next to a u"" literal is joined into one u"" literal at compile time, so
// KALMIR_VERSION must expand to a string literal; a number or an expression fails to compile here
// and in AboutTermsOfUse.
inline constexpr QStringView CaptionText = u"Калмир " KALMIR_VERSION;
// These menu titles have no ampersand, so unlike EditMenuText they carry no Alt mnemonic.
inline constexpr QStringView FileMenuText = u"Файл";
inline constexpr QStringView AboutMenuText = u"О программе";
// Captions for the period editor's three inputs: the period's name, its start date and its end
// date.
inline constexpr QStringView AliasLabelText = u"Название:";
inline constexpr QStringView DateFromLabelText = u"Начало:";
inline constexpr QStringView DateToLabelText = u"Конец:";
// Adding a new period and updating the selected one have separate captions; SelectLineMessage is
// the prompt when an update has no selected line.
inline constexpr QStringView AddIntervalText = u"Добавить";
inline constexpr QStringView UpdateIntervalText = u"Обновить";
inline constexpr QStringView ClearButtonText = u"Очистить";
// Captions of the calculation group: the total service length and the date of unbroken service;
// IncomeDateHintText reads "hire date".
inline constexpr QStringView CalculatingGroupBoxText = u"Расчет";
inline constexpr QStringView TotalIntervalLabelText = u"Совокупный стаж:";
inline constexpr QStringView UnBrokenLabelText = u"Дата непрерывного стажа:";
inline constexpr QStringView IncomeDateHintText = u"Дата приема";
// A single-symbol caption; UnbrokenDateUpdateButtonName holds the words assistive technology reads
// for it, as SaveUserButtonName does for SaveUserButtonText.
inline constexpr QStringView UnbrokenDateUpdateButtonText = u"@";
inline constexpr QStringView SavedGroupBoxText = u"Сохраненные";
inline constexpr QStringView SaveUserButtonText = u"+";
// Names for the period list, the saved-record list and the record-name field.
inline constexpr QStringView IntervalsListName = u"Периоды";
inline constexpr QStringView SavedListName = u"Сохраненные записи";
inline constexpr QStringView SaveEditName = u"Название записи";
// Read-out captions; ReadOutName puts such a caption before its value, separated by a colon.
inline constexpr QStringView TotalDescription = u"Совокупный стаж";
inline constexpr QStringView SelectedNameDescription = u"Выбранный период";
inline constexpr QStringView SelectedLengthDescription = u"Стаж выбранного периода";
inline constexpr QStringView UnbrokenDateDescription = u"Дата непрерывного стажа";
inline constexpr QStringView SelectLineMessage = u"Выберите строку для коррекции";
inline constexpr QStringView EnterNameMessage = u"Введите название записи";
// The lead-in that RefusedCharacterMessage places before the refused character.
inline constexpr QStringView InvalidCharacterMessage = u"Недопустимый символ в названии";
inline constexpr QStringView RecordAddedMessage = u"Информация добавлена";
inline constexpr QStringView RecordChangedMessage = u"Информация изменена";
inline constexpr QStringView RecordNotFoundMessage = u"Запись не найдена";
// %1 is the data file and %2 the reason the read failed. The blank line comes from the doubled \n.
// The second paragraph says the file is left as is, so records saved in this session do not reach
// it.
inline constexpr QStringView ReadFailedMessage
    = u"Не удалось прочитать файл сохраненных записей %1:\n%2\n\n"
      u"Файл будет оставлен как есть: записи, сохраненные за этот сеанс, в него не попадут.";
// Its first paragraph is shared word for word with WriteFailedDuringRunMessage and
// WriteFailedAtCloseQuestion. They differ only in what becomes of the session's changes, so an
// edit to the shared part belongs in all three.
inline constexpr QStringView WriteFailedMessage
    = u"Не удалось записать файл сохраненных записей %1:\n%2\n\n"
      u"Если закрыть программу без сохранения, изменения записей за этот сеанс "
      u"будут потеряны, а файл останется прежним.";
// Answers to those messages. RetryText and RedoText hold the same word but are separate constants,
// so either can change alone.
inline constexpr QStringView OkText = u"ОК";
inline constexpr QStringView RetryText = u"Повторить";
inline constexpr QStringView CloseWithoutSavingText = u"Закрыть без сохранения";

// Keyboard commands, undo, refused characters and the names assistive technology reads.
inline constexpr QStringView EditMenuText = u"&Правка";
// Undo and redo in the edit menu; the ampersand in EditMenuText marks its first letter as the Alt
// mnemonic.
inline constexpr QStringView UndoText = u"Отменить";
inline constexpr QStringView RedoText = u"Повторить";
// Names of keyboard commands: correct the selected period, clear the list, go to the saved
// records, and save, open or delete a record.
inline constexpr QStringView CorrectPeriodText = u"Исправить выбранный период";
inline constexpr QStringView ClearListText = u"Очистить список";
inline constexpr QStringView GoToSavedText = u"Перейти к сохраненным записям";
inline constexpr QStringView SaveRecordText = u"Сохранить запись";
inline constexpr QStringView OpenRecordText = u"Открыть выбранную запись";
inline constexpr QStringView DeleteRecordText = u"Удалить выбранную запись";
// The message "Недопустимый символ в названии" (%1) followed by the refused character (%2).
inline constexpr QStringView RefusedCharacterMessage = u"%1 \u00ab%2\u00bb";
// A character that cannot be seen, by its code (%1, four or more hexadecimal digits).
inline constexpr QStringView CharacterCode = u"U+%1";
// Spoken names for the "@" and "+" buttons, whose captions alone say nothing to a screen reader;
// SaveUserButtonName has the same words as SaveRecordText.
inline constexpr QStringView UnbrokenDateUpdateButtonName = u"Пересчитать дату непрерывного стажа";
inline constexpr QStringView SaveUserButtonName = u"Сохранить запись";
// A read-out as a screen reader names it: its caption (%1), then its value (%2).
inline constexpr QStringView ReadOutName = u"%1: %2";
// What an empty read-out or an empty date field reads as.
inline constexpr QStringView EmptyText = u"пусто";

// The About window.
inline constexpr QStringView AboutCaption = u"О программе Калмир 1.0";
// The About window's group caption, its link caption and its OK caption; AboutLinkDescription says
// that the link opens the program's page in a browser.
inline constexpr QStringView AboutGroupCaption = u"Информация";
inline constexpr QStringView AboutLinkCaption = u"Дополнительная информация";
inline constexpr QStringView AboutOkCaption = u"Ок";
inline constexpr QStringView AboutLinkDescription = u"Открывает страницу программы в браузере";
// The version is joined into the first sentence. Paragraphs are split by a "\n" that ends one
// literal and another "\n" on a literal of its own. Point 8 names the data file u.ini and says its
// path is shown below, which AboutDataFileText does.
inline constexpr QStringView AboutTermsOfUse
    = u"Программа Калмир " KALMIR_VERSION u" распространяется бесплатно.\n"
      u"\n"
      u"1. Все права на программу Калмир принадлежат ее авторам. Настоящие условия не передают "
      u"вам этих прав, а только разрешают пользоваться программой.\n"
      u"\n"
      u"2. Вы можете бесплатно устанавливать программу на любое число компьютеров и пользоваться "
      u"ею дома, на работе и в учебных заведениях.\n"
      u"\n"
      u"3. Распространять программу разрешается только в неизменном виде, вместе с этими "
      u"условиями и без платы за саму программу.\n"
      u"\n"
      u"4. Запрещается изменять программу, разбирать ее на части, продавать ее или выдавать "
      u"за свою.\n"
      u"\n"
      u"5. Программа предоставляется \u00abкак есть\u00bb. Авторы программы Калмир не дают "
      u"никаких гарантий, явных или подразумеваемых, в том числе гарантий пригодности "
      u"программы для какой-либо цели.\n"
      u"\n"
      u"6. Авторы не отвечают за прямой или косвенный ущерб, в том числе за потерю данных, "
      u"возникший из-за использования программы или невозможности ее использовать.\n"
      u"\n"
      u"7. Результаты расчета стажа носят справочный характер. Прежде чем использовать их в "
      u"документах, сверьте их с трудовой книжкой и другими первичными документами.\n"
      u"\n"
      u"8. Программа ничего не передает по сети. Сохраненные записи хранятся только в файле "
      u"u.ini на этом компьютере: в папке программы или в папке данных пользователя; путь к файлу "
      u"показан ниже.\n"
      u"\n"
      u"9. Устанавливая программу и пользуясь ею, вы принимаете эти условия. Если вы с ними "
      u"не согласны, удалите программу с компьютера.";

// The data file shared by several windows, written after every record command.
inline constexpr QStringView WriteFailedDuringRunMessage
    = u"Не удалось записать файл сохраненных записей %1:\n%2\n\n"
      u"Изменения остались в памяти программы: она запишет их при следующем сохранении или "
      u"удалении записи и при закрытии.";
// %1 is the data file and %2 who holds it, as built from LockHeldText or LockHolderText. The
// postpone answer, LaterText, keeps the changes in memory until the next save, deletion or close.
inline constexpr QStringView DataFileBusyQuestion
    = u"Файл сохраненных записей %1 занят другим окном программы: %2.\n\n"
      u"Повторить попытку? Если отложить, изменения останутся в памяти программы и будут записаны "
      u"при следующем сохранении или удалении записи или при закрытии.";
inline constexpr QStringView LaterText = u"Отложить";
// %1 is a list of KeptVersionLine entries, one for each record both windows changed. This window's
// version keeps the name; the other window's version goes under the name given as
// KeptVersionLine's %2.
inline constexpr QStringView KeptVersionsMessage
    = u"Эти записи были изменены и в другом окне программы:\n%1\n\n"
      u"Здесь сохранены варианты этого окна. Варианты другого окна сохранены под новыми названиями; "
      u"они появятся в списке при следующем запуске.";
inline constexpr QStringView KeptVersionLine = u"«%1» — вариант другого окна: «%2»";
// %1 is the data file that had unreadable lines; %2 is the copy made before the file was
// overwritten.
inline constexpr QStringView BackupMadeMessage
    = u"В файле сохраненных записей %1 были строки, которые программа не смогла прочитать. "
      u"Прежде чем перезаписать файл, она сохранила его прежнюю копию:\n%2";
// %1 is the data file that could not be read and was left as is; %2 is the file that holds this
// session's records instead.
inline constexpr QStringView RecoveryFileMessage
    = u"Файл сохраненных записей %1 не удалось прочитать, и он оставлен как есть. "
      u"Записи, сохраненные за этот сеанс, находятся в файле:\n%2";
// %1 is the data file's path, the one point 8 of the terms says is shown below them.
inline constexpr QStringView AboutDataFileText = u"Файл записей: %1";

// The close's question when the records can be kept in a recovery file (%3) instead.
inline constexpr QStringView WriteFailedAtCloseQuestion
    = u"Не удалось записать файл сохраненных записей %1:\n%2\n\n"
      u"Записи этого сеанса можно сохранить в файле восстановления:\n%3\n\n"
      u"Если закрыть программу без сохранения, изменения записей за этот сеанс будут потеряны, "
      u"а файл останется прежним.";
// Accepts WriteFailedAtCloseQuestion's offer to write the records to the recovery file given as
// its %3. RecoverySavedMessage reports success with the data file as %1 and the recovery file as
// %2. RecoveryFailedMessage gives the reason as %1.
inline constexpr QStringView SaveToRecoveryText = u"Сохранить в файл восстановления";
inline constexpr QStringView RecoverySavedMessage
    = u"Файл сохраненных записей %1 не записан. Записи этого сеанса сохранены в файле восстановления:\n%2";
inline constexpr QStringView RecoveryFailedMessage
    = u"Не удалось сохранить записи этого сеанса в файл восстановления:\n%1";
// A write the folder did not let replace the file (%1, why: %2): the records went to %3.
inline constexpr QStringView WriteFailedRecoveredMessage = u"Не удалось записать файл сохраненных записей %1:\n%2\n\n"
                                                           u"Записи этого окна сохранены в файле восстановления:\n%3";
// The file (%1) was written, but the system did not confirm it on disk (%2).
inline constexpr QStringView NotSyncedMessage
    = u"Файл сохраненных записей %1: %2.\n\nЕсли сейчас отключится питание, последнее изменение может пропасть.";
// This window's records were written back over the other program's change, and the old content
// went to the copy given as %2. EmptiedInPlaceMessage is the case of an emptied file, which has
// nothing to copy and so only %1.
inline constexpr QStringView ChangedInPlaceMessage
    = u"Файл сохраненных записей %1 изменила другая программа, не эта. Записи этого окна записаны в него "
      u"снова, а то, что в нем было, сохранено в копии:\n%2";
inline constexpr QStringView EmptiedInPlaceMessage
    = u"Файл сохраненных записей %1 опустошила другая программа, не эта. Записи этого окна записаны в него снова.";
// %1 is the data file and %2 the copy of the UTF-8 original. The records are written back in
// Windows-1251. ReadAsUtf8WithoutBackupMessage is the same report with no copy named.
inline constexpr QStringView ReadAsUtf8Message
    = u"Файл сохраненных записей %1 был сохранен другой программой в кодировке UTF-8. Программа прочитала "
      u"его в UTF-8 и записала в своей кодировке Windows-1251, а прежний файл сохранила в копии:\n%2";
inline constexpr QStringView ReadAsUtf8WithoutBackupMessage
    = u"Файл сохраненных записей %1 был сохранен другой программой в кодировке UTF-8. Программа прочитала "
      u"его в UTF-8 и записала записи в своей кодировке Windows-1251.";
// %1 is a list of RevivedLine entries, each a record name in guillemets.
inline constexpr QStringView RevivedMessage
    = u"Эти записи были удалены в другом окне программы, а изменение в этом окне вернуло их:\n%1";
inline constexpr QStringView RevivedLine = u"«%1»";

// What went wrong with a file of the records, inside the messages above: the kind of failure,
// then the system's own words in brackets.
inline constexpr QStringView FailureWithSystemText = u"%1 (%2)";
// Failure kinds for FailureWithSystemText's %1, before the system's own words in brackets. For
// example, DiskFullText followed by a system message gives "недостаточно места на диске (…)".
inline constexpr QStringView NoAccessText = u"нет доступа";
inline constexpr QStringView OpenFailedText = u"не удалось открыть файл";
inline constexpr QStringView CreateFailedText = u"не удалось создать файл";
inline constexpr QStringView ReadFailedText = u"не удалось прочитать файл";
inline constexpr QStringView WriteFailedText = u"не удалось записать файл";
inline constexpr QStringView ReplaceFailedText = u"не удалось заменить файл";
inline constexpr QStringView DiskFullText = u"недостаточно места на диске";
inline constexpr QStringView NoResourcesText = u"не хватает ресурсов системы";
inline constexpr QStringView NotRegularText = u"это не обычный файл, а канал, устройство или папка";
inline constexpr QStringView NoPathText = u"путь к файлу не задан";
inline constexpr QStringView ReadOnlyText = u"файл помечен как доступный только для чтения";
// %1 is the user who owns the file; only that owner may replace it in this folder.
inline constexpr QStringView OwnerOnlyText
    = u"файл принадлежит пользователю %1, а в этой папке заменить файл может только его владелец";
// %1 is the user who made the link; the text says the program writes through no link another user
// made.
inline constexpr QStringView ForeignLinkText
    = u"это ссылка, которую создал другой пользователь (%1); по чужим ссылкам программа не пишет";
// For NotSyncedMessage's %2: the file was written, but the change to the folder was not confirmed
// on disk.
inline constexpr QStringView FolderNotSyncedText
    = u"файл записан, но система не подтвердила, что изменение папки сохранено на диске";
inline constexpr QStringView BusyText = u"файл занят другим окном программы";
// Who holds the lock: the user (%1), on this computer or another (%2), since when (%3).
inline constexpr QStringView LockHolderText = u"%1 %2, с %3";
// Parts of LockHolderText. Its %1 is LockHolderUserText with the user's name, or UnknownUserText.
// Its %2 is ThisComputerText, or OtherComputerText with %1 as the computer's name.
inline constexpr QStringView LockHolderUserText = u"пользователь %1";
inline constexpr QStringView UnknownUserText = u"пользователь неизвестен";
inline constexpr QStringView ThisComputerText = u"на этом компьютере";
inline constexpr QStringView OtherComputerText = u"на компьютере %1";
// %1 is the holder as LockHolderText describes it.
inline constexpr QStringView LockHeldText = u"файл занят другим окном программы: %1";
// %1 is the lock file; %2 tells about the closed window that left it. The text says the lock file
// cannot be removed.
inline constexpr QStringView LockAbandonedText
    = u"файл блокировки %1 остался от окна программы, которое уже закрыто (%2), и удалить его нельзя";
// %1 is the lock file's place, where a link or a folder stands instead.
inline constexpr QStringView LockNotAFileText
    = u"на месте файла блокировки %1 стоит ссылка или папка, и удалить ее нельзя";
inline constexpr QStringView LockDeniedText = u"нет доступа к файлу блокировки %1";
inline constexpr QStringView LockFailedText = u"не удалось создать файл блокировки %1";
// BackupFailedText gives the reason as %1; NoBackupNameText gives the folder where no copy could
// be created.
inline constexpr QStringView BackupFailedText = u"не удалось сохранить копию прежнего файла: %1";
inline constexpr QStringView NoBackupNameText = u"не удалось создать копию прежнего файла в папке %1";
// %1 and %2 are the two folders tried for the recovery file; NoRecoveryFileInOneText covers the
// case of one folder.
inline constexpr QStringView NoRecoveryFileText
    = u"не удалось создать файл для записей этого сеанса ни в папке %1, ни в %2";
inline constexpr QStringView NoRecoveryFileInOneText = u"не удалось создать файл для записей этого сеанса в папке %1";
inline constexpr QStringView NoUserFolderText = u"папка данных пользователя не задана";
// A QDateTime format with a two-digit day and month, a four-digit year, then 24-hour hours and
// minutes. Its name marks it as the lock's "since" time in LockHolderText's %3.
inline constexpr QStringView LockSinceFormat = u"dd.MM.yyyy HH:mm";

// The insurance service: the main window's read-outs, the analysis window and the certificate.
inline constexpr QStringView DetailedCalculationMenuText = u"Подробный расчет...";
// The main window's insurance read-out and its spoken caption.
inline constexpr QStringView InsuranceTotalLabelText = u"Страховой стаж:";
inline constexpr QStringView InsuranceTotalDescription = u"Страховой стаж";
// %1 is the percentage. The lone % after it stays as written, because QString::arg replaces only %
// followed by digits; for example, 80 gives "Больничный: 80 %".
inline constexpr QStringView SickLeaveLineText = u"Больничный: %1 %";
inline constexpr QStringView SickLeaveDescription = u"Процент пособия";
// Whole calendar months count one month each. Days of partial months are summed, every 30 of them
// make a month, and every 12 months make a year; overlapping periods count once. For example, 14
// whole months and 45 days give 15 months 15 days, which is 1 year 3 months 15 days.
inline constexpr QStringView InsuranceMethodText
    = u"Страховой стаж считается так, как его считает Социальный фонд: каждый календарный месяц, "
      u"отработанный полностью, — один месяц, дни неполных месяцев складываются, каждые 30 дней "
      u"составляют месяц, каждые 12 месяцев — год; пересекающиеся периоды учитываются один раз.";
// The legal basis shown next to InsuranceMethodText.
inline constexpr QStringView InsuranceBasisText
    = u"Основание: Правила подсчета и подтверждения страхового стажа для определения размеров "
      u"пособий (приказ Минтруда России от 09.09.2020 № 585н) и Правила подсчета и подтверждения "
      u"страхового стажа для установления страховых пенсий (постановление Правительства РФ "
      u"от 02.10.2014 № 1015, п. 47).";
// The other method, behind the total service. Each period's inclusive date difference in years,
// months and days is summed, and leftover days become months by the average month length the text
// gives.
inline constexpr QStringView DesignedMethodText
    = u"Совокупный стаж: у каждого периода берется разность дат включительно в годах, месяцах и "
      u"днях, периоды складываются, а лишние дни переводятся в месяцы по средней длине месяца "
      u"30,4368499 дня.";
// The bands the text states: 8 years or more give 100 %, 5 to under 8 give 80 %, and under 5 give
// 60 %. For example, 6 years 2 months falls in the 80 % band.
inline constexpr QStringView SickLeaveMethodText
    = u"Пособие по временной нетрудоспособности в процентах среднего заработка по ч. 1 ст. 7 "
      u"Федерального закона от 29.12.2006 № 255-ФЗ: при страховом стаже 8 лет и больше — 100 %, "
      u"от 5 до 8 лет — 80 %, меньше 5 лет — 60 %.";
// %1 is today's date, and the service counted includes the current job from the hire date. The
// next text replaces this when the hire date is unreadable or later than the calculation date.
inline constexpr QStringView SickLeaveTodayText = u"Стаж взят на сегодня, %1, вместе с текущей работой от даты приема.";
inline constexpr QStringView SickLeaveWithoutCurrentJobText
    = u"Текущая работа не учтена: дата приема не распознана или позже даты расчета.";
// The minimum-wage cap for service under six months, which SickLeaveCappedText and
// RegisterSickLeaveCappedText also state.
inline constexpr QStringView SickLeaveCapText
    = u"При стаже меньше 6 месяцев пособие не больше МРОТ за полный календарный месяц.";
// The earlier date stays on screen because the hire date cannot be used. UnbrokenDateTotalHint is
// the case of a usable hire date from which the total %1 cannot be subtracted.
inline constexpr QStringView UnbrokenDateStaleHint
    = u"Дата непрерывного стажа не пересчитана: дата приема не распознана, указана без дня или слишком ранняя. "
      u"Показана дата, посчитанная раньше, для прежних данных.";
// The hire date is a good one: the total (%1) is what cannot be taken off it.
inline constexpr QStringView UnbrokenDateTotalHint
    = u"Дата непрерывного стажа не пересчитана: совокупный стаж %1 нельзя отнять от даты приема — "
      u"проверьте даты периодов. Показана дата, посчитанная раньше, для прежних данных.";

// Findings on a period.
inline constexpr QStringView FromNotRealFinding = u"Дата начала %1 не существует в календаре";
// %1 is the date as typed, for a day that does not exist, such as the 31st of April.
inline constexpr QStringView ToNotRealFinding = u"Дата окончания %1 не существует в календаре";
// Starts in lower case, while NotCountedSentence holds the same words as a sentence.
inline constexpr QStringView NotCountedFinding = u"период не входит в страховой стаж";
inline constexpr QStringView EndBeforeStartFinding = u"Конец периода раньше начала";
// %1 is the calculation date that the period's date goes past.
inline constexpr QStringView AfterAsOfFinding = u"Дата периода позже даты расчета %1";
// %1 is the other period and %2 the overlapping days; MoreOverlapsFinding counts the further
// periods as %1.
inline constexpr QStringView OverlapFinding = u"Пересекается с периодом %1 на %2 дн.";
inline constexpr QStringView MoreOverlapsFinding = u"и еще с %1 периодами";
// A date before 1900 (%1, as typed) with the year read from it (%2), and what it likely meant (%3:
// a year, or a whole date).
inline constexpr QStringView FromEarlyFinding = u"Дата начала %1: год %2 раньше 1900";
// %1 is the date as typed and %2 the year read from it, earlier than 1900. The Meant variants add
// the likely meaning as %3, phrased as a question.
inline constexpr QStringView ToEarlyFinding = u"Дата окончания %1: год %2 раньше 1900";
inline constexpr QStringView FromEarlyMeantFinding = u"Дата начала %1: год %2 — возможно, %3?";
inline constexpr QStringView ToEarlyMeantFinding = u"Дата окончания %1: год %2 — возможно, %3?";
// A date that is not real (%1: its finding above) with the numbers read from it (%2 day, %3 month,
// %4 year), and the date it likely meant (%5).
inline constexpr QStringView NotRealMeantFinding = u"%1: день %2, месяц %3, год %4 — возможно, %5?";
inline constexpr QStringView NotCountedSentence = u"Период не входит в страховой стаж";
// A partial date (%1: its month and year, or its year, as written) counted as the day taken for it
// (%2: why, and the day).
inline constexpr QStringView FromTakenFinding = u"Дата начала «%1»: %2";
// %1 is the partial date as written; %2 is one of the two texts below, ending with the day taken.
inline constexpr QStringView ToTakenFinding = u"Дата окончания «%1»: %2";
// Why a day was taken for a partial date, and the day taken (%1).
inline constexpr QStringView NoDayTakenText = u"день не указан — взято 15-е число, %1";
// A month and a year alone take the 15th of that month; a year alone takes the 1st of July of that
// year. %1 is the resulting date.
inline constexpr QStringView NoDayAndMonthTakenText = u"день и месяц не указаны — взято 1 июля, %1";

// How a period's insurance line came about.
inline constexpr QStringView ExplainPeriodText = u"Период %1: %2 – %3.";
// Opens the explanation: %1 is the period, %2 and %3 its start and end.
inline constexpr QStringView ExplainNotCountedText = u"Период не входит в страховой стаж.";
// %1 and %2 are the first and last full months and %3 their count; ExplainOneWholeMonthText is the
// single-month form.
inline constexpr QStringView ExplainWholeMonthsText
    = u"Полные календарные месяцы: %1 – %2, всего %3; каждый считается месяцем, сколько бы в нем ни было дней.";
inline constexpr QStringView ExplainOneWholeMonthText
    = u"Полный календарный месяц: %1; он считается месяцем, сколько бы в нем ни было дней.";
inline constexpr QStringView ExplainNoWholeMonthText = u"Полных календарных месяцев нет.";
// One partial month's line: %1 is the month and %2 its days. These lines fill
// ExplainPartialDaysText's %1, with the day total as %2.
inline constexpr QStringView ExplainPartialMonthText = u"%1 — %2 дн.";
inline constexpr QStringView ExplainPartialDaysText = u"Дни неполных месяцев: %1; всего %2 дн.";
inline constexpr QStringView ExplainNoPartialDaysText = u"Неполных месяцев нет.";
// %1 days split by 30 into %2 months and %3 days; %4 is all months, whole and carried, and %5 and
// %6 are that total as years and months. For example, 45 days with 14 whole months give 1 month 15
// days, then 15 months, which is 1 year 3 months.
inline constexpr QStringView ExplainDaysToMonthsText
    = u"%1 дн. по 30 дней в месяце = %2 мес. %3 дн.; всего месяцев %4 = %5 л. %6 мес.";
// ExplainLineText gives the period's insurance length; ExplainDesignedText gives its
// date-difference length.
inline constexpr QStringView ExplainLineText = u"Страховой стаж периода: %1";
inline constexpr QStringView ExplainDesignedText = u"Совокупный стаж периода (разность дат): %1";
inline constexpr QStringView ExplainOverlapText = u"Дни пересечений учтены в итоге один раз.";
inline constexpr QStringView ExplainGapBeforeText = u"Перед периодом перерыв: %1";
// January is at index 0 and December at index 11. MonthGenitiveNames below keeps the same order,
// so one month index serves both, and each array must hold exactly twelve names.
inline constexpr QStringView MonthNames[12] = {u"январь", u"февраль", u"март", u"апрель", u"май", u"июнь", u"июль",
    u"август", u"сентябрь", u"октябрь", u"ноябрь", u"декабрь"};
// As a date names a month: "1 марта 2015", "с марта 2015"; a table's cell is read with these too.
inline constexpr QStringView MonthGenitiveNames[12] = {u"января", u"февраля", u"марта", u"апреля", u"мая", u"июня",
    u"июля", u"августа", u"сентября", u"октября", u"ноября", u"декабря"};

// The analysis window.
inline constexpr QStringView AnalysisCaption = u"Подробный расчет стажа";
inline constexpr QStringView AsOfLabelText = u"На дату:";
inline constexpr QStringView HireDateLabelText = u"Дата приема:";
// A checkbox caption; CurrentJobNotUsableText states when the box cannot take effect, which is the
// same condition as SickLeaveWithoutCurrentJobText.
inline constexpr QStringView CurrentJobText = u"Учитывать текущую работу с даты приема";
inline constexpr QStringView CurrentJobNotUsableText = u"(дата приема не распознана или позже даты расчета)";
// Column captions of the analysis table. The insurance length appears both split into years,
// months and days and as a single InsuranceColumn.
inline constexpr QStringView NumberColumn = u"№";
inline constexpr QStringView NameColumn = u"Название";
inline constexpr QStringView FromColumn = u"Начало";
inline constexpr QStringView ToColumn = u"Конец";
inline constexpr QStringView DesignedColumn = u"Совокупный стаж";
inline constexpr QStringView InsuranceYearsColumn = u"Страховой: лет";
inline constexpr QStringView InsuranceMonthsColumn = u"Страховой: мес.";
inline constexpr QStringView InsuranceDaysColumn = u"Страховой: дн.";
inline constexpr QStringView InsuranceColumn = u"Страховой стаж";
inline constexpr QStringView CalendarDaysColumn = u"Календарных дней";
inline constexpr QStringView FindingsColumn = u"Замечания";
// Heading of the explanation pane, and its prompt while no period is selected.
inline constexpr QStringView ExplanationTitle = u"Как посчитан выбранный период";
inline constexpr QStringView ExplanationPrompt = u"Выберите период в таблице.";
inline constexpr QStringView TotalsTitle = u"Итоги";
inline constexpr QStringView DesignedTotalCaption = u"Совокупный стаж:";
inline constexpr QStringView InsuranceTotalCaption = u"Страховой стаж:";
inline constexpr QStringView CalendarDaysCaption = u"Календарных дней:";
inline constexpr QStringView OverlapDaysCaption = u"Дней в пересечениях (учтены один раз):";
inline constexpr QStringView GapsCaption = u"Перерывы:";
// %1 is the calculation date.
inline constexpr QStringView InsuranceAsOfCaption = u"Страховой стаж на %1:";
inline constexpr QStringView SickLeaveCaption = u"Пособие по болезни:";
// %1 is a threshold's number of years and %2 its word from YearWords; for example, 5 and "лет".
inline constexpr QStringView ThresholdCaption = u"%1 %2 стажа:";
inline constexpr QStringView NoGapsText = u"нет";
// %1 and %2 are the gap's first and last day; %3 is its length in days.
inline constexpr QStringView GapText = u"с %1 по %2 — %3 дн.";
// %1 is the percentage; the % after it is left as written by QString::arg.
inline constexpr QStringView SickLeaveValueText = u"%1 % среднего заработка";
inline constexpr QStringView SickLeaveCappedText = u"%1 % среднего заработка, не больше МРОТ (стаж меньше 6 месяцев)";
// Outcomes for a threshold: reached before the hire date, or undetermined because the current job
// is not counted.
inline constexpr QStringView ThresholdBeforeHireText = u"достигнут до даты приема";
inline constexpr QStringView ThresholdNoHireText = u"не определить: текущая работа не учтена";
// The forms of "year" after a number, in the order 1 год, 2 года, 5 лет; any code indexing this
// array relies on that order.
inline constexpr QStringView YearWords[3] = {u"год", u"года", u"лет"};
inline constexpr QStringView PrintButtonText = u"Печать...";
inline constexpr QStringView SavePdfButtonText = u"Сохранить PDF...";
inline constexpr QStringView CopyButtonText = u"Копировать";
inline constexpr QStringView CloseButtonText = u"Закрыть";
inline constexpr QStringView SavePdfTitle = u"Сохранить справку в PDF";
// A file-dialog filter: the text before the brackets is shown, and the pattern inside them selects
// *.pdf files.
inline constexpr QStringView PdfFilter = u"Документ PDF (*.pdf)";
inline constexpr QStringView PdfDefaultName = u"Справка о стаже.pdf";
// %1 is the file and %2 the reason.
inline constexpr QStringView PdfFailedMessage = u"Не удалось записать файл %1:\n%2";
inline constexpr QStringView EmployeeLabelText = u"Сотрудник:";
// The PDF file of a certificate that names the person (%1) as of a date (%2).
inline constexpr QStringView PdfNameText = u"Стаж — %1 — %2.pdf";

// The certificate.
inline constexpr QStringView CertificateTitle = u"Расчет страхового стажа";
// Certificate header lines: %1 is the record name, the calculation date or the hire date.
inline constexpr QStringView CertificateRecordText = u"Запись: %1";
inline constexpr QStringView CertificateDateText = u"Дата расчета: %1";
inline constexpr QStringView CertificateHireText = u"Дата приема на текущую работу: %1";
inline constexpr QStringView CertificatePeriodsTitle = u"Периоды работы";
inline constexpr QStringView CertificateTotalsTitle = u"Итоги и способ расчета";
inline constexpr QStringView CertificateNoPeriodsText = u"Периодов нет.";
inline constexpr QStringView CertificateTotalRow = u"Итого";
// %1 is all calendar days and %2 those in overlaps, counted once.
inline constexpr QStringView CertificateOverlapsText
    = u"Календарных дней: %1; из них в пересечениях периодов %2 дн., они учтены один раз.";
inline constexpr QStringView CertificateGapsText = u"Перерывы между периодами: %1";
inline constexpr QStringView CertificateSickLeaveTitle = u"Пособие и даты стажа";
// %1 is the date and %2 the insurance length, with or without the current job.
inline constexpr QStringView CertificateAsOfText = u"Страховой стаж на %1 с текущей работой: %2";
inline constexpr QStringView CertificateAsOfWithoutJobText = u"Страховой стаж на %1 без текущей работы: %2";
inline constexpr QStringView CertificateSickLeaveText = u"Пособие по временной нетрудоспособности: %1.";
// %1 and %2 are the threshold's years and their word; %3 is the date reached or an outcome such as
// ThresholdBeforeHireText.
inline constexpr QStringView CertificateThresholdText = u"%1 %2 страхового стажа: %3.";
inline constexpr QStringView CertificateFooter
    = u"Расчет выполнен программой Калмир и носит справочный характер: сверьте его с трудовой "
      u"книжкой и другими документами о стаже.";
// Blank underscores are left for a hand signature and date on the printed certificate.
inline constexpr QStringView CertificateSignature = u"Расчет произвел: ____________ / ____________ /";
inline constexpr QStringView CertificateSignatureDate = u"Дата: ____________";
inline constexpr QStringView CertificateEmployeeText = u"Сотрудник: %1";
// The day the service is counted to, when it is not the day the certificate is made.
inline constexpr QStringView CertificateAsOfDateText = u"На дату: %1";

// The command line, answered without a window.
inline constexpr QStringView HelpText = u"Использование: kalmir [--version | --help]\n"
                                        u"\n"
                                        u"Калмир — программа расчета стажа. Без аргументов открывает главное окно.\n"
                                        u"\n"
                                        u"  --version  показать версию программы и выйти\n"
                                        u"  --help     показать эту справку и выйти\n";

// Periods from a table, records from another data file, and records out as CSV.
inline constexpr QStringView PastePeriodsText = u"Вставить периоды из таблицы...";
inline constexpr QStringView ImportPeriodsText = u"Импорт периодов из файла...";
inline constexpr QStringView ImportRecordsText = u"Импорт записей из файла...";
inline constexpr QStringView ExportRecordsText = u"Экспорт записей...";
inline constexpr QStringView ImportPeriodsTitle = u"Импорт периодов из файла";
// Two filters joined by ";;", the file dialog's separator; the second lists all files.
inline constexpr QStringView TableFileFilter = u"Таблицы (*.csv *.tsv *.txt);;Все файлы (*)";
inline constexpr QStringView NoClipboardTextMessage
    = u"В буфере обмена нет текста. Выделите строки таблицы (название, начало и конец периода) и скопируйте их.";
inline constexpr QStringView EmptyTableFileMessage = u"Файл %1 пуст: в нем нет строк таблицы.";
// The text (%1, in megabytes) is longer than the program reads (%2 MB).
inline constexpr QStringView TableTooLargeMessage
    = u"Текст таблицы слишком большой: %1 МБ. Программа читает таблицы не больше %2 МБ.";
// %1 is the file, %2 its size and %3 the limit, both in megabytes.
inline constexpr QStringView TableFileTooLargeMessage
    = u"Файл %1 слишком большой: %2 МБ. Программа читает таблицы не больше %3 МБ.";
// Text in UTF-16 or UTF-32 without a byte-order mark has zero bytes within its ASCII characters,
// which is why such files land here with the advice to save as UTF-8 or Windows-1251.
inline constexpr QStringView TableFileBinaryMessage
    = u"Файл %1 не похож на текстовую таблицу: в нем есть нулевые байты. Это двоичный файл или текст "
      u"в кодировке, которую программа не читает (UTF-16 или UTF-32 без метки). Сохраните таблицу как "
      u"CSV или текст в UTF-8 или Windows-1251.";
inline constexpr QStringView FileMissingMessage = u"Файл %1 не найден.";
inline constexpr QStringView FileReadFailedMessage = u"Не удалось прочитать файл %1:\n%2";

// The preview of periods from a table.
inline constexpr QStringView PeriodImportCaption = u"Импорт периодов";
// The ampersands set Alt mnemonics Н, Л, К and П, and AddPeriodsText adds Д. Being distinct, each
// letter reaches its own control in the import preview.
inline constexpr QStringView ImportNameLabelText = u"&Название:";
inline constexpr QStringView ImportFromLabelText = u"Нача&ло:";
inline constexpr QStringView ImportToLabelText = u"&Конец:";
inline constexpr QStringView ImportPresentLabelText = u"&Пустой конец и «по н.в.»:";
// Column choices: none, or column %1 by number; HeadedColumnText adds the header's caption as %2.
inline constexpr QStringView NoColumnText = u"— нет —";
inline constexpr QStringView ColumnText = u"Столбец %1";
// A column (%1, its number) under the header's caption (%2); in the table's own header, shorter.
inline constexpr QStringView HeadedColumnText = u"Столбец %1: %2";
// The short form for the table header, for example "3: Начало".
inline constexpr QStringView HeadedColumnShortText = u"%1: %2";
inline constexpr QStringView RowNumberColumn = u"Строка";
// What each row would be stored as, shown beside the table's own cells.
inline constexpr QStringView StoredNameColumn = u"Будет: название";
inline constexpr QStringView StoredFromColumn = u"Будет: начало";
inline constexpr QStringView StoredToColumn = u"Будет: конец";
inline constexpr QStringView ImportFindingsColumn = u"Замечания";
// %1 is the rows read so far; RowsReadText gives the final count as %1.
inline constexpr QStringView ReadingRowsText = u"Чтение таблицы: строк прочитано %1...";
inline constexpr QStringView CheckingRowsText = u"Проверка строк...";
inline constexpr QStringView RowsReadText = u"Строк в таблице: %1.";
inline constexpr QStringView HeaderSkippedText = u"Первая строка — заголовок, она пропущена.";
// The message says cells are split by a tab, as copied from a spreadsheet, or by ";".
inline constexpr QStringView OneColumnText
    = u"В каждой строке только одна ячейка: столбцы не найдены. Нужны хотя бы дата начала и дата окончания, "
      u"разделенные табуляцией (как при копировании из таблицы) или «;».";
inline constexpr QStringView ChooseColumnsText = u"Выберите столбцы с датами начала и окончания периода.";
inline constexpr QStringView NoRowsText = u"В тексте нет строк таблицы.";
// "Добавить" with the number of periods (%1) and the word for that number (%2).
inline constexpr QStringView AddPeriodsText = u"&Добавить %1 %2";
// The same three-form order as YearWords: 1 период, 3 периода, 7 периодов. It fills
// AddPeriodsText's %2, as in "&Добавить 3 периода".
inline constexpr QStringView PeriodWords[3] = {u"период", u"периода", u"периодов"};
inline constexpr QStringView CancelText = u"Отмена";
inline constexpr QStringView NoFromFinding = u"Нет даты начала";
inline constexpr QStringView NoToFinding = u"Нет даты окончания";
// %1 is the cell text that could not be read as a date.
inline constexpr QStringView FromUnreadableFinding = u"Дата начала не распознана: «%1»";
inline constexpr QStringView ToUnreadableFinding = u"Дата окончания не распознана: «%1»";
// A date cell (%1) read as the date %2.
inline constexpr QStringView TwoDigitYearFinding = u"Год из двух цифр: «%1» прочитано как %2";
// %1 is a bare number found in a date cell; %2 is the date it was read as.
inline constexpr QStringView DayNumberFinding = u"Число %1 прочитано как дата %2";
// %1 is the cell, matched against PresentEndWords while ignoring case, blanks and dots, so "ПО Н.
// В." matches "по н.в."; %2 is the date taken. Words are not dropped in that match, so forms with
// and without "по" are both listed.
inline constexpr QStringView PresentEndFinding = u"Конец «%1»: взята дата %2";
// %1 is the date taken for an empty end cell.
inline constexpr QStringView EmptyEndFinding = u"Конец не указан: взята дата %1";
// %1 lists the replacements, each in the form of ReplacedCharacterText or RemovedCharacterText.
inline constexpr QStringView NameChangedFinding = u"В названии заменены символы: %1";
// One replaced character (%1) and what stands for it (%2).
inline constexpr QStringView ReplacedCharacterText = u"«%1» на «%2»";
inline constexpr QStringView RemovedCharacterText = u"«%1» убран";
// Stands in the message for a line break, which cannot be shown between guillemets.
inline constexpr QStringView LineBreakText = u"перенос строки";
// A semicolon and a space, between findings in one cell.
inline constexpr QStringView FindingSeparator = u"; ";
// What a cell may hold for an end that has not come yet; compared without case, blanks and dots.
inline constexpr QStringView PresentEndWords[] = {u"по настоящее время", u"настоящее время", u"по н.в.", u"н.в.",
    u"по н/в", u"н/в", u"по наст. время", u"наст. время", u"по сей день", u"по настоящий момент"};
// Words before and after a date in a cell, which do not count: "с 01.09.1995", "01.09.1995 г.".
inline constexpr QStringView DateFromWord = u"с";
// Along with DateFromWord and YearWordShort, a word that does not count when it stands before or
// after a date in a cell.
inline constexpr QStringView DateToWord = u"по";
inline constexpr QStringView YearWordShort = u"г";
// The captions of a header row that name a column, compared without case and a colon at the end.
inline constexpr QStringView NameHeaderWords[] = {u"название", u"наименование", u"организация", u"период",
    u"место работы", u"работодатель", u"предприятие", u"наименование организации"};
// Both "дата приема" and "дата приёма" are listed because matching ignores only case and a final
// colon, not ё against е. "с" and "по" also appear as DateFromWord and DateToWord.
inline constexpr QStringView FromHeaderWords[]
    = {u"начало", u"дата начала", u"начало периода", u"с", u"дата приема", u"дата приёма", u"принят", u"от"};
inline constexpr QStringView ToHeaderWords[]
    = {u"конец", u"окончание", u"дата окончания", u"конец периода", u"по", u"дата увольнения", u"уволен", u"до"};

// Records from another data file.
inline constexpr QStringView ImportRecordsTitle = u"Импорт записей из файла";
// Shows *.ini files first, with all files as the second choice.
inline constexpr QStringView DataFileFilter = u"Файлы записей (*.ini);;Все файлы (*)";
inline constexpr QStringView OtherFileBinaryMessage
    = u"Файл %1 — не файл записей программы: в нем есть нулевые байты (это двоичный файл).";
// The file (%1), the line (%2) and its start (%3).
inline constexpr QStringView OtherFileForeignLineMessage
    = u"Файл %1 — не файл записей программы: строка %2 не похожа на запись (название, «|», периоды):\n%3";
// %1 is a file that holds no records.
inline constexpr QStringView OtherFileEmptyMessage = u"В файле %1 нет ни одной записи.";
inline constexpr QStringView RecordImportCaption = u"Импорт записей";
inline constexpr QStringView RecordImportFileText = u"Файл: %1";
inline constexpr QStringView RecordNameColumn = u"Запись";
inline constexpr QStringView RecordPeriodsColumn = u"Периодов";
inline constexpr QStringView RecordOutcomeColumn = u"Что будет";
// For each record: new and added, the same and skipped, or different and saved under the name
// given as %1.
inline constexpr QStringView RecordNewText = u"новая — будет добавлена";
inline constexpr QStringView RecordSameText = u"такая же уже есть — пропущена";
inline constexpr QStringView RecordDifferentText = u"отличается от записи здесь — будет сохранена как «%1»";
// How many records are new (%1), different (%2) and the same (%3).
inline constexpr QStringView RecordImportSummaryText = u"Новых записей: %1, отличающихся: %2, таких же, как здесь: %3.";
inline constexpr QStringView ImportButtonText = u"&Импортировать";
// %1 is the file imported from.
inline constexpr QStringView RecordsImportedMessage = u"Импорт записей из файла %1 завершен.";
// %1 is a count and %2 a list of ImportedLineText entries; RecordsKeptText lists KeptLineText
// entries, the old name as %1 and the name kept under as %2.
inline constexpr QStringView RecordsAddedText = u"Добавлены записи (%1):\n%2";
inline constexpr QStringView RecordsKeptText = u"Отличающиеся записи сохранены рядом с записями этого файла (%1):\n%2";
inline constexpr QStringView RecordsSkippedText = u"Пропущены записи, которые здесь уже есть такими же: %1.";
inline constexpr QStringView NothingImportedText = u"Новых и отличающихся записей нет: ничего не добавлено.";
inline constexpr QStringView ImportedLineText = u"«%1»";
inline constexpr QStringView KeptLineText = u"«%1» — как «%2»";
// %1 is how many further names were left out of a list.
inline constexpr QStringView MoreLinesText = u"и еще %1";

// Records out as CSV.
inline constexpr QStringView ExportRecordsTitle = u"Экспорт записей";
// %1 is the one record being exported.
inline constexpr QStringView ExportSelectedTitle = u"Экспорт записи «%1»";
inline constexpr QStringView CsvFilter = u"Таблица CSV (*.csv)";
inline constexpr QStringView ExportDefaultName = u"Записи.csv";
inline constexpr QStringView ExportRecordColumn = u"Запись";
inline constexpr QStringView ExportPeriodColumn = u"Период";
inline constexpr QStringView ExportFromColumn = u"Начало";
inline constexpr QStringView ExportToColumn = u"Конец";
// Shown when there are no saved records to write.
inline constexpr QStringView NothingToExportMessage = u"Сохраненных записей нет: экспортировать нечего.";
// The records (%1) and periods (%2) written to the file %3.
inline constexpr QStringView ExportedMessage = u"Записей: %1, периодов: %2. Записаны в файл %3";
inline constexpr QStringView ExportFailedMessage = u"Не удалось записать файл %1:\n%2";

// The register of records: every saved record's figures as of a date.
inline constexpr QStringView RegisterMenuText = u"Сводка по записям...";
inline constexpr QStringView RegisterCaption = u"Сводка по сохраненным записям";
inline constexpr QStringView RegisterAsOfName = u"На дату";
// The label and name pairs hold the same words: the labels are the on-screen captions, and the
// names are read by assistive technology.
inline constexpr QStringView ThresholdsLabelText = u"Пороги, лет:";
inline constexpr QStringView ThresholdsName = u"Пороги, лет";
inline constexpr QStringView ReachedFromLabelText = u"Достигают порога с";
inline constexpr QStringView ReachedToLabelText = u"по";
inline constexpr QStringView ReachedFromName = u"Достигают порога с";
inline constexpr QStringView ReachedToName = u"Достигают порога по";
inline constexpr QStringView NameSearchLabelText = u"Поиск записи:";
inline constexpr QStringView NameSearchName = u"Поиск записи по названию";
inline constexpr QStringView RegisterTableName = u"Сводка по записям";
inline constexpr QStringView RegisterProgressName = u"Ход расчета сводки";
// Register table columns: the record, its period count, its benefit, its next threshold and when
// that threshold is reached.
inline constexpr QStringView RecordColumn = u"Запись";
inline constexpr QStringView PeriodCountColumn = u"Периодов";
inline constexpr QStringView SickLeaveColumn = u"Пособие";
inline constexpr QStringView NextThresholdColumn = u"Следующий порог";
inline constexpr QStringView ThresholdDateColumn = u"Дата достижения";
// The counts below the table: all records (%1), those shown (%2), those with findings (%3).
inline constexpr QStringView RegisterCountsText = u"Записей: %1, показано: %2, с замечаниями: %3";
// The benefit in its cell: the percentage (%1), and the minimum-wage cap under six months.
inline constexpr QStringView RegisterSickLeaveText = u"%1 %";
// %1 is the percentage, capped at the minimum wage for service under six months.
inline constexpr QStringView RegisterSickLeaveCappedText = u"%1 %, не больше МРОТ";
// The next threshold: the years (%1) and the word that goes with them (%2).
inline constexpr QStringView RegisterThresholdText = u"%1 %2";
// The next-threshold cell when every threshold is already met, or when one will not be met.
inline constexpr QStringView AllThresholdsReachedText = u"все достигнуты";
inline constexpr QStringView NotReachedText = u"не достигается";
// A finding in the findings cell's tooltip: the period's number (%1) and the finding (%2).
inline constexpr QStringView RegisterFindingLine = u"Период %1: %2";
// A threshold list that is not one: the wrong part (%1), the list that stays (%2).
inline constexpr QStringView ThresholdWrongPartMessage
    = u"Порог «%1» — не целое число лет от 1 до 60. Пороги остались прежними: %2.";
// %1 is the threshold list that stays. The range 1 to 60 is written into both this and
// ThresholdWrongPartMessage, so the two must change together.
inline constexpr QStringView ThresholdsEmptyMessage
    = u"Введите пороги — целые числа лет от 1 до 60 через запятую. Пороги остались прежними: %1.";
inline constexpr QStringView SaveCsvButtonText = u"Сохранить CSV...";
inline constexpr QStringView SaveCsvTitle = u"Сохранить сводку в CSV";
inline constexpr QStringView RegisterCsvDefaultName = u"Сводка по записям.csv";
inline constexpr QStringView SaveRegisterPdfTitle = u"Сохранить сводку в PDF";
inline constexpr QStringView RegisterPdfDefaultName = u"Сводка по записям.pdf";
// %1 is the file and %2 the reason.
inline constexpr QStringView FileFailedMessage = u"Не удалось записать файл %1:\n%2";
// The printed list's heading: the date (%1) and the thresholds (%2); the filters shown.
inline constexpr QStringView RegisterDocumentDateText = u"На дату %1; пороги, лет: %2.";
// %1 and %2 are the filter's first and last date; RegisterDocumentSearchText gives the search text
// as %1.
inline constexpr QStringView RegisterDocumentReachedText = u"Достигают порога с %1 по %2.";
inline constexpr QStringView RegisterDocumentSearchText = u"Поиск записи: «%1».";
// A single ellipsis character, not three dots.
inline constexpr QStringView AnyDateText = u"…";

} // namespace Texts
