/*
 * Defines, in one namespace, the Russian texts of the program's windows, menus, messages,
 * findings, certificates and exports as views onto string literals, with single characters that go
 * with some of them as keyboard keys. A text holding %1, %2 and so on is a QString::arg pattern:
 * callers take toString() and fill the numbered places, as StatementImport.cpp does. Arrays hold
 * word forms and lists read by position, so their order is part of their meaning. Texts that show
 * the program's version get it by joining literals with the version macro from the build.
 */
#include "Texts.h"

// The program's version, one for every place that shows it, from the project's version in CMake.
#ifndef KALMIR_VERSION
#error "KALMIR_VERSION, the program's version, is defined by the build"
#endif

// Every text is a constant of the program: each is initialised before any code runs.
namespace Texts {

const QStringView ApplicationTitleText = u"Программа расчета стажа";
// The window caption carries the version by literal concatenation, as AboutTermsOfUse does.
const QStringView CaptionText = u"Калмир " KALMIR_VERSION;
const QStringView FileMenuText = u"Файл";
// Each key character here is a letter of the text just before it: Ф begins Файл, ч is in Начало, б
// in Обновить, т in the unbroken-date label. AliasLabelKey and AsOfLabelKey share Н but go with
// different texts.
const QChar FileMenuKey = u'Ф';
const QStringView AboutMenuText = u"О программе";
const QStringView AliasLabelText = u"Название:";
const QChar AliasLabelKey = u'Н';
const QStringView DateFromLabelText = u"Начало:";
const QChar DateFromLabelKey = u'ч';
const QStringView DateToLabelText = u"Конец:";
const QChar DateToLabelKey = u'К';
const QStringView AddIntervalText = u"Добавить";
const QChar AddIntervalKey = u'Д';
const QStringView UpdateIntervalText = u"Обновить";
const QChar UpdateIntervalKey = u'б';
const QStringView ClearButtonText = u"Очистить";
const QChar ClearButtonKey = u'О';
const QStringView CalculatingGroupBoxText = u"Расчет";
const QStringView TotalIntervalLabelText = u"Совокупный стаж:";
const QStringView UnBrokenLabelText = u"Дата непрерывного стажа:";
const QChar UnBrokenLabelKey = u'т';
const QStringView IncomeDateHintText = u"Дата приема";
// These two buttons show a single sign, "@" and "+"; their spelled-out names are
// UnbrokenDateUpdateButtonName and SaveUserButtonName, and WorkingListRestoredMessage tells the
// user to press «+» to save.
const QStringView UnbrokenDateUpdateButtonText = u"@";
const QStringView SavedGroupBoxText = u"Сохраненные";
const QStringView SaveUserButtonText = u"+";
const QStringView IntervalsListName = u"Периоды";
const QStringView SavedListName = u"Сохраненные записи";
const QStringView SaveEditName = u"Название записи";
const QStringView TotalDescription = u"Совокупный стаж";
const QStringView SelectedNameDescription = u"Выбранный период";
const QStringView SelectedLengthDescription = u"Стаж выбранного периода";
const QStringView UnbrokenDateDescription = u"Дата непрерывного стажа";
// Short status messages: choose a line to correct, enter a record name, an invalid character in
// the name, record added, record changed, record not found.
const QStringView SelectLineMessage = u"Выберите строку для коррекции";
const QStringView EnterNameMessage = u"Введите название записи";
const QStringView InvalidCharacterMessage = u"Недопустимый символ в названии";
const QStringView RecordAddedMessage = u"Информация добавлена";
const QStringView RecordChangedMessage = u"Информация изменена";
const QStringView RecordNotFoundMessage = u"Запись не найдена";
// %1 is the data file's path, %2 the reason; the second paragraph says the file is left as it is
// and this session's records will not reach it.
const QStringView ReadFailedMessage = u"Не удалось прочитать файл сохраненных записей %1:\n%2\n\n"
      u"Файл будет оставлен как есть: записи, сохраненные за этот сеанс, в него не попадут.";
// Same two places as ReadFailedMessage; the text warns that closing without saving loses this
// session's changes and leaves the file as it was.
const QStringView WriteFailedMessage = u"Не удалось записать файл сохраненных записей %1:\n%2\n\n"
      u"Если закрыть программу без сохранения, изменения записей за этот сеанс "
      u"будут потеряны, а файл останется прежним.";
// RetryText and RedoText hold the same word but are separate constants, so changing one leaves the
// other.
const QStringView OkText = u"ОК";
const QStringView RetryText = u"Повторить";
const QStringView CloseWithoutSavingText = u"Закрыть без сохранения";
// The & marks the menu's mnemonic letter, П, in Qt's way; FileMenuText carries none and has
// FileMenuKey instead.
const QStringView EditMenuText = u"&Правка";
const QStringView UndoText = u"Отменить";
const QStringView RedoText = u"Повторить";
const QStringView CorrectPeriodText = u"Исправить выбранный период";
const QStringView ClearListText = u"Очистить список";
const QStringView GoToSavedText = u"Перейти к сохраненным записям";
const QStringView SaveRecordText = u"Сохранить запись";
const QStringView OpenRecordText = u"Открыть выбранную запись";
const QStringView DeleteRecordText = u"Удалить выбранную запись";
// OpenPeriodText means "works to the present"; OpenEndText is the short "н.в." for the same, and
// OpenEndCellText puts "по" before it.
const QStringView OpenPeriodText = u"Работает по настоящее время";
const QStringView PeriodMarksMenuText = u"Отметки периода...";
const QStringView PeriodMarksCaption = u"Отметки периода";
const QStringView PeriodMarksOneText = u"Отметки выбранного периода для видов стажа:";
// %1 is how many periods are selected; the text tells the user that a mark only some of them have
// is shown filled in and, left so, stays as it is on each.
const QStringView PeriodMarksManyText
    = u"Отметки %1 выбранных периодов для видов стажа. Отметка, которая есть не у всех, закрашена: "
      u"оставленная так, она не меняется.";
const QStringView OpenEndText = u"н.в.";
// %1 is a message and %2 the refused character between «»; CharacterCode is U+ followed by %1, a
// character's code.
const QStringView RefusedCharacterMessage = u"%1 \u00ab%2\u00bb";
const QStringView CharacterCode = u"U+%1";
const QStringView UnbrokenDateUpdateButtonName = u"Пересчитать дату непрерывного стажа";
const QStringView SaveUserButtonName = u"Сохранить запись";
// Two parts joined by a colon and a space.
const QStringView ReadOutName = u"%1: %2";
// %1 is the date as entered; DateTooEarlyMessage also takes %2, its year. Both say the field keeps
// the date it had.
const QStringView DateNotRealMessage = u"Даты %1 нет в календаре: она не принята, в поле осталась прежняя дата.";
const QStringView DateTooEarlyMessage = u"Дата %1 не принята: год %2 раньше 1900. В поле осталась прежняя дата.";
const QStringView EmptyText = u"пусто";
const QStringView AboutCaption = u"О программе Калмир 1.0";
const QStringView AboutGroupCaption = u"Информация";
const QStringView AboutLinkCaption = u"Дополнительная информация";
const QStringView AboutOkCaption = u"Ок";
const QStringView AboutLinkDescription = u"Открывает страницу программы в браузере";
// Terms shown in the about window: numbered paragraphs separated by empty lines, with the version
// joined in. Paragraph 8 names the data file u.ini and its two possible folders and says its path
// is shown below, which AboutDataFileText gives as %1.
const QStringView AboutTermsOfUse = u"Программа Калмир " KALMIR_VERSION u" распространяется бесплатно.\n"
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
// Unlike WriteFailedMessage, this one says the changes stay in memory and are written at the next
// save or deletion of a record and at closing.
const QStringView WriteFailedDuringRunMessage = u"Не удалось записать файл сохраненных записей %1:\n%2\n\n"
      u"Изменения остались в памяти программы: она запишет их при следующем сохранении или "
      u"удалении записи и при закрытии.";
// %1 is the data file's path, %2 who holds it; the question is answered by retrying or by
// LaterText, "Отложить", whose effect its last sentence describes.
const QStringView DataFileBusyQuestion = u"Файл сохраненных записей %1 занят другим окном программы: %2.\n\n"
      u"Повторить попытку? Если отложить, изменения останутся в памяти программы и будут записаны "
      u"при следующем сохранении или удалении записи или при закрытии.";
const QStringView LaterText = u"Отложить";
// %1 holds the records changed in both windows; KeptVersionLine makes one such line, «%1» the
// record and «%2» the name the other window's version was kept under.
const QStringView KeptVersionsMessage = u"Эти записи были изменены и в другом окне программы:\n%1\n\n"
      u"Здесь сохранены варианты этого окна. Варианты другого окна сохранены под новыми названиями; "
      u"они появятся в списке при следующем запуске.";
const QStringView KeptVersionLine = u"«%1» — вариант другого окна: «%2»";
// %1 the data file, %2 the path of the copy made before overwriting a file with lines that could
// not be read.
const QStringView BackupMadeMessage = u"В файле сохраненных записей %1 были строки, которые программа не смогла прочитать. "
      u"Прежде чем перезаписать файл, она сохранила его прежнюю копию:\n%2";
// %1 the data file left unread and untouched, %2 the file holding this session's records.
const QStringView RecoveryFileMessage = u"Файл сохраненных записей %1 не удалось прочитать, и он оставлен как есть. "
      u"Записи, сохраненные за этот сеанс, находятся в файле:\n%2";
const QStringView AboutDataFileText = u"Файл записей: %1";
// %1 and %2 are filled side by side to describe the restored list; the text says it is not a saved
// record and how to save it.
const QStringView WorkingListRestoredMessage = u"Восстановлен рабочий список, с которым программа была закрыта в прошлый раз: "
      u"%1 %2. Он не сохранен как запись: чтобы сохранить, введите название записи и нажмите «+».";
// %1 the data file, %2 the reason, %3 the recovery file the session could be saved to;
// SaveToRecoveryText repeats the choice in the same words.
const QStringView WriteFailedAtCloseQuestion = u"Не удалось записать файл сохраненных записей %1:\n%2\n\n"
      u"Записи этого сеанса можно сохранить в файле восстановления:\n%3\n\n"
      u"Если закрыть программу без сохранения, изменения записей за этот сеанс будут потеряны, "
      u"а файл останется прежним.";
const QStringView SaveToRecoveryText = u"Сохранить в файл восстановления";
// Outcomes of saving to the recovery file: RecoverySavedMessage with the data file and the
// recovery path, RecoveryFailedMessage with the reason; WriteFailedRecoveredMessage puts the data
// file, the reason and the recovery path together.
const QStringView RecoverySavedMessage = u"Файл сохраненных записей %1 не записан. Записи этого сеанса сохранены в файле восстановления:\n%2";
const QStringView RecoveryFailedMessage = u"Не удалось сохранить записи этого сеанса в файл восстановления:\n%1";
const QStringView WriteFailedRecoveredMessage = u"Не удалось записать файл сохраненных записей %1:\n%2\n\n"
                                                           u"Записи этого окна сохранены в файле восстановления:\n%3";
// %1 the data file, %2 why writing it was not confirmed on disk, such as FolderNotSyncedText says;
// it warns that a power loss may lose the last change.
const QStringView NotSyncedMessage = u"Файл сохраненных записей %1: %2.\n\nЕсли сейчас отключится питание, последнее изменение может пропасть.";
// %1 the data file; ChangedInPlaceMessage adds %2, the copy of what another program wrote, while
// EmptiedInPlaceMessage has no copy to name.
const QStringView ChangedInPlaceMessage = u"Файл сохраненных записей %1 изменила другая программа, не эта. Записи этого окна записаны в него "
      u"снова, а то, что в нем было, сохранено в копии:\n%2";
const QStringView EmptiedInPlaceMessage = u"Файл сохраненных записей %1 опустошила другая программа, не эта. Записи этого окна записаны в него снова.";
// A data file found in UTF-8 is read as UTF-8 and written back in Windows-1251; the first
// message's %2 is the copy of the old file, the second names no copy.
const QStringView ReadAsUtf8Message = u"Файл сохраненных записей %1 был сохранен другой программой в кодировке UTF-8. Программа прочитала "
      u"его в UTF-8 и записала в своей кодировке Windows-1251, а прежний файл сохранила в копии:\n%2";
const QStringView ReadAsUtf8WithoutBackupMessage = u"Файл сохраненных записей %1 был сохранен другой программой в кодировке UTF-8. Программа прочитала "
      u"его в UTF-8 и записала записи в своей кодировке Windows-1251.";
// %1 lists the records deleted in another window that an edit here brought back, each as
// RevivedLine, its name in «».
const QStringView RevivedMessage = u"Эти записи были удалены в другом окне программы, а изменение в этом окне вернуло их:\n%1";
const QStringView RevivedLine = u"«%1»";
// A reason followed by a second detail in brackets.
const QStringView FailureWithSystemText = u"%1 (%2)";
// Reasons written in lower case without a final stop, so that they complete a sentence after a
// colon, as the %2 of the read and write failure messages do.
const QStringView NoAccessText = u"нет доступа";
const QStringView OpenFailedText = u"не удалось открыть файл";
const QStringView CreateFailedText = u"не удалось создать файл";
const QStringView ReadFailedText = u"не удалось прочитать файл";
const QStringView WriteFailedText = u"не удалось записать файл";
const QStringView ReplaceFailedText = u"не удалось заменить файл";
const QStringView DiskFullText = u"недостаточно места на диске";
const QStringView NoResourcesText = u"не хватает ресурсов системы";
const QStringView NotRegularText = u"это не обычный файл, а канал, устройство или папка";
const QStringView NoPathText = u"путь к файлу не задан";
const QStringView ReadOnlyText = u"файл помечен как доступный только для чтения";
// %1 the file's owner. NotWritableText takes the owner and the group, GroupNotKeptText the group
// and then the user; each explains why the file is not replaced.
const QStringView OwnerOnlyText = u"файл принадлежит пользователю %1, а в этой папке заменить файл может только его владелец";
const QStringView NotWritableText = u"у вас нет права писать в этот файл (владелец — %1, группа — %2), а заменить его значило бы "
      u"отнять файл у тех, кто может в него писать";
const QStringView GroupNotKeptText = u"новый файл не может остаться в группе %1, а без нее пользователь %2 и участники группы потеряли бы "
      u"доступ к файлу";
// %1 a reason, %2 the folder and %3 the file, %2 appearing twice in the example commands. The
// command words are shell commands and must stay as they are; only ГРУППА is a word for the user
// to replace.
const QStringView SharedFolderAdviceText = u"%1. Чтобы работать с файлом вместе, дайте папке и файлу общую группу всех, кто с ними работает, "
      u"папке — право записи для группы и бит set-group-ID (без бита sticky), файлу — право записи для группы, например: "
      u"chgrp ГРУППА %2 %3; chmod 2775 %2; chmod 664 %3";
// %1 the user who made the link. LinkedSavePathText takes the link's target and its maker, and
// asks for another file name.
const QStringView ForeignLinkText = u"это ссылка, которую создал другой пользователь (%1); по чужим ссылкам программа не пишет";
const QStringView LinkedSavePathText = u"под этим именем стоит ссылка на %1 (ее создал пользователь %2); через ссылку программа "
      u"пишет, только если и ссылка, и файл, на который она ведет, ваши. Выберите другое имя файла";
const QStringView FolderNotSyncedText = u"файл записан, но система не подтвердила, что изменение папки сохранено на диске";
const QStringView BusyText = u"файл занят другим окном программы";
// Three parts, the last after "с", "since"; LockHolderUserText and the computer texts are readable
// pieces of a holder. LockSinceFormat is a Qt date-time pattern: two-digit day and month,
// four-digit year, 24-hour hours and minutes.
const QStringView LockHolderText = u"%1 %2, с %3";
const QStringView LockHolderUserText = u"пользователь %1";
const QStringView UnknownUserText = u"пользователь неизвестен";
const QStringView ThisComputerText = u"на этом компьютере";
const QStringView OtherComputerText = u"на компьютере %1";
const QStringView LockHeldText = u"файл занят другим окном программы: %1";
// Lock file problems, each with %1 the lock file's path; LockAbandonedText adds %2,
// LockStuckNotAFileText the user who made it as %2, LockStuckTooLargeText the size in bytes as %2
// and the user as %3.
const QStringView LockAbandonedText = u"файл блокировки %1 остался от окна программы, которое уже закрыто (%2), и удалить его нельзя";
const QStringView LockNotAFileText = u"на месте файла блокировки %1 стоит ссылка или папка, и удалить ее нельзя";
const QStringView LockStuckNotAFileText = u"блокировка застряла: на месте файла блокировки %1 стоит канал, сокет или устройство "
      u"(его создал пользователь %2); пока его не удалят, файл не записать";
const QStringView LockStuckTooLargeText = u"блокировка застряла: на месте файла блокировки %1 стоит файл размером %2 байт, "
      u"больше любой блокировки (его создал пользователь %3); пока его не удалят, файл не записать";
const QStringView LockDeniedText = u"нет доступа к файлу блокировки %1";
const QStringView LockFailedText = u"не удалось создать файл блокировки %1";
// %1 the reason a backup failed, or the folder where no backup name could be made;
// NoRecoveryFileText names two folders tried, NoRecoveryFileInOneText one.
const QStringView BackupFailedText = u"не удалось сохранить копию прежнего файла: %1";
const QStringView NoBackupNameText = u"не удалось создать копию прежнего файла в папке %1";
const QStringView NoRecoveryFileText = u"не удалось создать файл для записей этого сеанса ни в папке %1, ни в %2";
const QStringView NoRecoveryFileInOneText = u"не удалось создать файл для записей этого сеанса в папке %1";
const QStringView NoUserFolderText = u"папка данных пользователя не задана";
const QStringView LockSinceFormat = u"dd.MM.yyyy HH:mm";
// Texts of the detailed calculation: labels, the sick-leave line with %1 its value, and notes on
// method.
const QStringView DetailedCalculationMenuText = u"Подробный расчет...";
const QStringView InsuranceTotalLabelText = u"Страховой стаж:";
const QStringView InsuranceTotalDescription = u"Страховой стаж";
const QStringView SickLeaveLineText = u"Больничный: %1";
const QStringView SickLeaveDescription = u"Процент пособия";
// Method and basis notes are shown as written and compute nothing; a change to how a figure is
// counted needs its note changed to match.
const QStringView InsuranceMethodText = u"Страховой стаж считается так, как его считает Социальный фонд: каждый календарный месяц, "
      u"отработанный полностью, — один месяц, дни неполных месяцев складываются, каждые 30 дней "
      u"составляют месяц, каждые 12 месяцев — год; пересекающиеся периоды учитываются один раз.";
const QStringView InsuranceBasisText = u"Основание: Правила подсчета и подтверждения страхового стажа для определения размеров "
      u"пособий (приказ Минтруда России от 09.09.2020 № 585н) и Правила подсчета и подтверждения "
      u"страхового стажа для установления страховых пенсий (постановление Правительства РФ "
      u"от 02.10.2014 № 1015, п. 47).";
const QStringView DesignedMethodText = u"Совокупный стаж: у каждого периода берется разность дат включительно в годах, месяцах и "
      u"днях, периоды складываются, а лишние дни переводятся в месяцы по средней длине месяца "
      u"30,4368499 дня.";
const QStringView SickLeaveMethodText = u"Пособие по временной нетрудоспособности в процентах среднего заработка по ч. 1 ст. 7 "
      u"Федерального закона от 29.12.2006 № 255-ФЗ: при страховом стаже 8 лет и больше — 100 %, "
      u"от 5 до 8 лет — 80 %, меньше 5 лет — 60 %.";
// %1 the date of the calculation; the two texts after it say why the current job was or was not
// counted, and under what limit the benefit falls.
const QStringView SickLeaveTodayText = u"Стаж взят на сегодня, %1, вместе с текущей работой от даты приема.";
const QStringView SickLeaveWithoutCurrentJobText = u"Текущая работа не учтена: дата приема не распознана или позже даты расчета.";
const QStringView SickLeaveCapText = u"При стаже меньше 6 месяцев пособие не больше МРОТ за полный календарный месяц.";
// Shown when the unbroken date could not be recomputed and the old one is kept;
// UnbrokenDateTotalHint takes %1, the total that could not be taken from the hire date.
const QStringView UnbrokenDateStaleHint = u"Дата непрерывного стажа не пересчитана: дата приема не распознана, указана без дня или слишком ранняя. "
      u"Показана дата, посчитанная раньше, для прежних данных.";
const QStringView UnbrokenDateTotalHint = u"Дата непрерывного стажа не пересчитана: совокупный стаж %1 нельзя отнять от даты приема — "
      u"проверьте даты периодов. Показана дата, посчитанная раньше, для прежних данных.";
// Findings for one period, %1 the date, with no final full stop. NotCountedFinding is in lower
// case to follow other text; NotCountedSentence is the same words starting a sentence.
const QStringView FromNotRealFinding = u"Дата начала %1 не существует в календаре";
const QStringView ToNotRealFinding = u"Дата окончания %1 не существует в календаре";
const QStringView NotCountedFinding = u"период не входит в страховой стаж";
const QStringView EndBeforeStartFinding = u"Конец периода раньше начала";
const QStringView AfterAsOfFinding = u"Дата периода позже даты расчета %1";
// %1 the other period, %2 the days in common; MoreOverlapsFinding continues with %1, how many more
// periods overlap.
const QStringView OverlapFinding = u"Пересекается с периодом %1 на %2 дн.";
const QStringView MoreOverlapsFinding = u"и еще с %1 периодами";
// %1 the calculation date; OpenAtSameEmployerFinding's %1 is the other open period, and the two
// mark findings take the marks' text.
const QStringView OpenNotStartedFinding = u"Период «по н.в.» начинается позже даты расчета %1: он еще не начался";
const QStringView OpenAtSameEmployerFinding = u"Период %1 у того же работодателя тоже «по н.в.»";
const QStringView MarksNotCountedFinding = u"Отметки «%1» не учтены: даты периода не считаются";
const QStringView UnknownMarksFinding = u"Отметки, неизвестные программе: «%1» — сохранены как записаны и не входят ни в один вид стажа";
// %1 the date, %2 its year; the Meant forms add %3, a year suggested instead, and
// NotRealMeantFinding takes which date, the day, month and year, and a suggested date.
const QStringView FromEarlyFinding = u"Дата начала %1: год %2 раньше 1900";
const QStringView ToEarlyFinding = u"Дата окончания %1: год %2 раньше 1900";
const QStringView FromEarlyMeantFinding = u"Дата начала %1: год %2 — возможно, %3?";
const QStringView ToEarlyMeantFinding = u"Дата окончания %1: год %2 — возможно, %3?";
const QStringView NotRealMeantFinding = u"%1: день %2, месяц %3, год %4 — возможно, %5?";
const QStringView NotCountedSentence = u"Период не входит в страховой стаж";
// Used by FindingsOf for a start or end with a part missing: %1 the date as written, %2 the day
// taken for it. NoDayTakenText and NoDayAndMonthTakenText say which set day was put in, with %1 a
// date.
const QStringView FromTakenFinding = u"Дата начала «%1»: %2";
const QStringView ToTakenFinding = u"Дата окончания «%1»: %2";
const QStringView NoDayTakenText = u"день не указан — взято 15-е число, %1";
const QStringView NoDayAndMonthTakenText = u"день и месяц не указаны — взято 1 июля, %1";
// Explanation of one period: %1 its number, %2 and %3 its dates; the open form's %3 is the day it
// is counted to.
const QStringView ExplainPeriodText = u"Период %1: %2 – %3.";
const QStringView ExplainOpenPeriodText = u"Период %1: %2 – по настоящее время, считается по %3.";
const QStringView ExplainNotCountedText = u"Период не входит в страховой стаж.";
// %1 and %2 the first and last whole month, %3 their count; the partial-month texts give a month
// and its days, then all such days and their total.
const QStringView ExplainWholeMonthsText = u"Полные календарные месяцы: %1 – %2, всего %3; каждый считается месяцем, сколько бы в нем ни было дней.";
const QStringView ExplainOneWholeMonthText = u"Полный календарный месяц: %1; он считается месяцем, сколько бы в нем ни было дней.";
const QStringView ExplainNoWholeMonthText = u"Полных календарных месяцев нет.";
const QStringView ExplainPartialMonthText = u"%1 — %2 дн.";
const QStringView ExplainPartialDaysText = u"Дни неполных месяцев: %1; всего %2 дн.";
const QStringView ExplainNoPartialDaysText = u"Неполных месяцев нет.";
// Six values in a row: the day total, the months and days it makes at 30 days a month, then the
// total months and the years and months they make.
const QStringView ExplainDaysToMonthsText = u"%1 дн. по 30 дней в месяце = %2 мес. %3 дн.; всего месяцев %4 = %5 л. %6 мес.";
const QStringView ExplainLineText = u"Страховой стаж периода: %1";
const QStringView ExplainDesignedText = u"Совокупный стаж периода (разность дат): %1";
const QStringView ExplainOverlapText = u"Дни пересечений учтены в итоге один раз.";
const QStringView ExplainGapBeforeText = u"Перед периодом перерыв: %1";
// Twelve month names, January first; the nominative here, the genitive below for the form used
// after a day number.
const QStringView MonthNames[12] = {u"январь", u"февраль", u"март", u"апрель", u"май", u"июнь", u"июль",
    u"август", u"сентябрь", u"октябрь", u"ноябрь", u"декабрь"};
const QStringView MonthGenitiveNames[12] = {u"января", u"февраля", u"марта", u"апреля", u"мая", u"июня",
    u"июля", u"августа", u"сентября", u"октября", u"ноября", u"декабря"};
const QStringView AnalysisCaption = u"Подробный расчет стажа";
const QStringView AsOfLabelText = u"На дату:";
// Keys are again letters of their texts: Н of "На дату", Д of "Дата приема", У of "Учитывать", т
// of "текущей".
const QChar AsOfLabelKey = u'Н';
const QStringView HireDateLabelText = u"Дата приема:";
const QChar HireDateLabelKey = u'Д';
const QStringView CurrentJobText = u"Учитывать текущую работу с даты приема";
const QChar CurrentJobKey = u'У';
const QStringView CurrentJobNotUsableText = u"(дата приема не распознана или позже даты расчета)";
const QStringView MakeCurrentJobText = u"Сделать текущей работой";
const QChar MakeCurrentJobKey = u'т';
const QStringView CurrentJobPeriodName = u"Текущая работа";
// %1 the hire date as typed; CurrentJobOpenMessage's %1 is the period that already starts on it
// and runs on.
const QStringView CurrentJobHireMessage = u"Дата приема «%1» не распознана: текущая работа начинается с даты приема.";
const QStringView CurrentJobOpenMessage = u"Текущая работа уже в списке: период %1 начинается с даты приема и работает по настоящее время.";
const QStringView OpenEndCellText = u"по н.в.";
const QStringView NumberColumn = u"№";
const QStringView NameColumn = u"Название";
const QStringView FromColumn = u"Начало";
const QStringView ToColumn = u"Конец";
const QStringView DesignedColumn = u"Совокупный стаж";
const QStringView InsuranceYearsColumn = u"Страховой: лет";
const QStringView InsuranceMonthsColumn = u"Страховой: мес.";
const QStringView InsuranceDaysColumn = u"Страховой: дн.";
const QStringView InsuranceColumn = u"Страховой стаж";
const QStringView CalendarDaysColumn = u"Календарных дней";
const QStringView FindingsColumn = u"Замечания";
const QStringView ExplanationTitle = u"Как посчитан выбранный период";
const QStringView ExplanationPrompt = u"Выберите период в таблице.";
const QStringView TotalsTitle = u"Итоги";
const QStringView DesignedTotalCaption = u"Совокупный стаж:";
const QStringView InsuranceTotalCaption = u"Страховой стаж:";
const QStringView CalendarDaysCaption = u"Календарных дней:";
const QStringView OverlapDaysCaption = u"Дней в пересечениях (учтены один раз):";
const QStringView GapsCaption = u"Перерывы:";
// %1 the date; ThresholdCaption reads as a number and a year word, as in "8 лет стажа:".
const QStringView InsuranceAsOfCaption = u"Страховой стаж на %1:";
const QStringView SickLeaveCaption = u"Пособие по болезни:";
const QStringView ThresholdCaption = u"%1 %2 стажа:";
const QStringView NoGapsText = u"нет";
const QStringView GapText = u"с %1 по %2 — %3 дн.";
const QStringView SickLeaveValueText = u"%1 % среднего заработка";
const QStringView ThresholdBeforeHireText = u"достигнут до даты приема";
const QStringView ThresholdNoHireText = u"не определить: текущая работа не учтена";
// Forms for counts ending in one, in two to four, and the rest with the teens: год, года, лет.
// PeriodWords and DayWords follow the same order; the caller picks the form.
const QStringView YearWords[3] = {u"год", u"года", u"лет"};
const QStringView PrintButtonText = u"Печать...";
const QChar PrintButtonKey = u'П';
const QStringView SavePdfButtonText = u"Сохранить PDF...";
const QChar SavePdfButtonKey = u'С';
// SaveCsvButtonKey is also С, and both texts start with Сохранить; RegisterSavePdfButtonKey gives
// the PDF button another of its letters, х.
const QChar RegisterSavePdfButtonKey = u'х';
const QStringView CopyButtonText = u"Копировать";
const QChar CopyButtonKey = u'К';
const QStringView CloseButtonText = u"Закрыть";
const QChar CloseButtonKey = u'З';
// A save dialog's title, a file type filter in Qt's "description (*.ext)" form, and the default
// file name.
const QStringView SavePdfTitle = u"Сохранить справку в PDF";
const QStringView PdfFilter = u"Документ PDF (*.pdf)";
const QStringView PdfDefaultName = u"Справка о стаже.pdf";
const QStringView PdfFailedMessage = u"Не удалось записать файл %1:\n%2";
const QStringView EmployeeLabelText = u"Сотрудник:";
const QChar EmployeeLabelKey = u'о';
// Two parts of a PDF file name joined by dashes.
const QStringView PdfNameText = u"Стаж — %1 — %2.pdf";
// Certificate headings and lines; each %1 is one value: the record, the date, the hire date, the
// employee.
const QStringView CertificateTitle = u"Расчет страхового стажа";
const QStringView CertificateRecordText = u"Запись: %1";
const QStringView CertificateDateText = u"Дата расчета: %1";
const QStringView CertificateHireText = u"Дата приема на текущую работу: %1";
const QStringView CertificatePeriodsTitle = u"Периоды работы";
const QStringView CertificateTotalsTitle = u"Итоги и способ расчета";
const QStringView CertificateNoPeriodsText = u"Периодов нет.";
const QStringView CertificateTotalRow = u"Итого";
// %1 calendar days, %2 of them in overlaps; CertificateGapsText takes the gaps as one text.
const QStringView CertificateOverlapsText = u"Календарных дней: %1; из них в пересечениях периодов %2 дн., они учтены один раз.";
const QStringView CertificateGapsText = u"Перерывы между периодами: %1";
const QStringView CertificateSickLeaveTitle = u"Пособие и даты стажа";
// %1 the date, %2 the length; the second form leaves the current job out. CertificateThresholdText
// takes a number, a year word and the date or status.
const QStringView CertificateAsOfText = u"Страховой стаж на %1 с текущей работой: %2";
const QStringView CertificateAsOfWithoutJobText = u"Страховой стаж на %1 без текущей работы: %2";
const QStringView CertificateSickLeaveText = u"Пособие по временной нетрудоспособности: %1.";
const QStringView CertificateThresholdText = u"%1 %2 страхового стажа: %3.";
const QStringView CertificateFooter = u"Расчет выполнен программой Калмир и носит справочный характер: сверьте его с трудовой "
      u"книжкой и другими документами о стаже.";
const QStringView CertificateSignature = u"Расчет произвел: ____________ / ____________ /";
const QStringView CertificateSignatureDate = u"Дата: ____________";
const QStringView CertificateEmployeeText = u"Сотрудник: %1";
const QStringView CertificateAsOfDateText = u"На дату: %1";
// Command-line help: the usage line, one line on what the program does, and the two options.
const QStringView HelpText = u"Использование: kalmir [--version | --help]\n"
                                        u"\n"
                                        u"Калмир — программа расчета стажа. Без аргументов открывает главное окно.\n"
                                        u"\n"
                                        u"  --version  показать версию программы и выйти\n"
                                        u"  --help     показать эту справку и выйти\n";
const QStringView PastePeriodsText = u"Вставить периоды из таблицы...";
const QStringView ImportPeriodsText = u"Импорт периодов из файла...";
const QStringView ImportRecordsText = u"Импорт записей из файла...";
const QStringView ExportRecordsText = u"Экспорт записей...";
const QStringView ImportPeriodsTitle = u"Импорт периодов из файла";
// Qt file filters, entries separated by ";;", each a description and its patterns.
const QStringView TableFileFilter = u"Таблицы (*.csv *.tsv *.txt);;Все файлы (*)";
const QStringView NoClipboardTextMessage = u"В буфере обмена нет текста. Выделите строки таблицы (название, начало и конец периода) и скопируйте их.";
const QStringView EmptyTableFileMessage = u"Файл %1 пуст: в нем нет строк таблицы.";
// %1 the text's size in megabytes, %2 the limit; TableFileTooLargeMessage puts the file first.
const QStringView TableTooLargeMessage = u"Текст таблицы слишком большой: %1 МБ. Программа читает таблицы не больше %2 МБ.";
const QStringView TableFileTooLargeMessage = u"Файл %1 слишком большой: %2 МБ. Программа читает таблицы не больше %3 МБ.";
// Zero bytes are read as a binary file or UTF-16 or UTF-32 without a byte-order mark; the text
// asks for CSV or text in UTF-8 or Windows-1251.
const QStringView TableFileBinaryMessage = u"Файл %1 не похож на текстовую таблицу: в нем есть нулевые байты. Это двоичный файл или текст "
      u"в кодировке, которую программа не читает (UTF-16 или UTF-32 без метки). Сохраните таблицу как "
      u"CSV или текст в UTF-8 или Windows-1251.";
const QStringView FileMissingMessage = u"Файл %1 не найден.";
const QStringView FileReadFailedMessage = u"Не удалось прочитать файл %1:\n%2";
const QStringView PeriodImportCaption = u"Импорт периодов";
// Labels of the period import dialog, each with & before its mnemonic letter.
const QStringView ImportNameLabelText = u"&Название:";
const QStringView ImportFromLabelText = u"Нача&ло:";
const QStringView ImportToLabelText = u"&Конец:";
const QStringView ImportEmptyEndLabelText = u"&Пустой конец:";
// Choices for an empty end cell, the present or a date, with EmptyEndDateName naming the date
// field.
const QStringView EmptyEndOpenText = u"по настоящее время";
const QStringView EmptyEndDateText = u"дата";
const QStringView EmptyEndDateName = u"Дата для пустого конца";
const QStringView ImportMarksLabelText = u"От&метки:";
const QStringView NoColumnText = u"— нет —";
// The two date orders: day first with dots, and month first with slashes.
const QStringView DateOrderLabelText = u"По&рядок в датах:";
const QStringView DayFirstOrderText = u"ДД.ММ.ГГГГ";
const QStringView MonthFirstOrderText = u"ММ/ДД/ГГГГ";
// %1 the column's number; the headed forms add %2, the header cell's text.
const QStringView ColumnText = u"Столбец %1";
const QStringView HeadedColumnText = u"Столбец %1: %2";
const QStringView HeadedColumnShortText = u"%1: %2";
const QStringView RowNumberColumn = u"Строка";
const QStringView StoredNameColumn = u"Будет: название";
const QStringView StoredFromColumn = u"Будет: начало";
const QStringView StoredToColumn = u"Будет: конец";
const QStringView StoredMarksColumn = u"Будет: отметки";
const QStringView ImportFindingsColumn = u"Замечания";
// %1 the rows read so far.
const QStringView ReadingRowsText = u"Чтение таблицы: строк прочитано %1...";
const QStringView CheckingRowsText = u"Проверка строк...";
const QStringView RowsReadText = u"Строк в таблице: %1.";
const QStringView HeaderSkippedText = u"Первая строка — заголовок, она пропущена.";
// Shown when no row has a second cell; it names tab and ";" as separators.
const QStringView OneColumnText = u"В каждой строке только одна ячейка: столбцы не найдены. Нужны хотя бы дата начала и дата окончания, "
      u"разделенные табуляцией (как при копировании из таблицы) или «;».";
const QStringView ChooseColumnsText = u"Выберите столбцы с датами начала и окончания периода.";
const QStringView NoRowsText = u"В тексте нет строк таблицы.";
// %1 the number of periods, %2 its form from PeriodWords; & marks Д.
const QStringView AddPeriodsText = u"&Добавить %1 %2";
const QStringView PeriodWords[3] = {u"период", u"периода", u"периодов"};
const QStringView CancelText = u"Отмена";
const QStringView NoFromFinding = u"Нет даты начала";
const QStringView NoToFinding = u"Нет даты окончания";
// %1 the cell text that could not be read as a date.
const QStringView FromUnreadableFinding = u"Дата начала не распознана: «%1»";
const QStringView ToUnreadableFinding = u"Дата окончания не распознана: «%1»";
// %1 the text as read, %2 the year or date taken for it; EmptyEndFinding's %1 is the date taken
// for an empty end.
const QStringView TwoDigitYearFinding = u"Год из двух цифр: «%1» прочитано как %2";
const QStringView DayNumberFinding = u"Число %1 прочитано как дата %2";
const QStringView PresentEndFinding = u"Конец «%1»: работает по настоящее время";
const QStringView EmptyEndOpenFinding = u"Конец не указан: работает по настоящее время";
const QStringView EmptyEndFinding = u"Конец не указан: взята дата %1";
// %1 the list of changes, each as ReplacedCharacterText (old and new character) or
// RemovedCharacterText; LineBreakText names a line break in such a list.
const QStringView NameChangedFinding = u"В названии заменены символы: %1";
const QStringView ReplacedCharacterText = u"«%1» на «%2»";
const QStringView RemovedCharacterText = u"«%1» убран";
const QStringView LineBreakText = u"перенос строки";
// Joins findings in one line; StatementImport::Summary also joins left-out events with it.
const QStringView FindingSeparator = u"; ";
const QStringView ImportStatementText = u"Импорт сведений о трудовой деятельности...";
const QStringView ImportStatementTitle = u"Импорт сведений о трудовой деятельности";
const QStringView StatementFileFilter = u"Сведения о трудовой деятельности (*.xml *.zip)";
const QStringView StatementImportCaption = u"Импорт сведений о трудовой деятельности";
const QStringView StatementNumberColumn = u"№";
// Summary lines, each a whole sentence: %1 the person, the SNILS, the number of periods, the
// left-out events joined by FindingSeparator, and the count of unknown cancellations.
const QStringView StatementPersonText = u"Сведения о трудовой деятельности: %1.";
const QStringView StatementSnilsText = u"СНИЛС %1.";
const QStringView StatementPeriodsText = u"Периодов: %1.";
const QStringView StatementLeftOutText = u"Не вошли ни в один период: %1.";
const QStringView StatementUnknownCancellationsText = u"Отмен, которые не называют ни одного мероприятия сведений: %1.";
// %1 the offered record name; & marks И.
const QStringView StatementNameOfferText = u"&Имя записи — «%1» (в поле имени, сохранить как обычно)";
// Wraps a part-time employer's name, %1, before it is stored.
const QStringView PartTimeNameText = u"%1 (совм.)";
// Indexed by EventShown with the value of EventKind, so entries must follow that enumeration's
// order; the Unknown kind is shown through UnknownEventKindText, %1 the kind as read.
const QStringView EventKindWords[9] = {u"мероприятие неизвестного вида", u"прием", u"перевод",
    u"переименование работодателя", u"установление должности или разряда", u"увольнение",
    u"запрет занимать должность", u"приостановление договора", u"возобновление договора"};
const QStringView UnknownEventKindText = u"мероприятие вида «%1»";
// EventText joins the kind and the date; EventOfEmployerText adds the employer's first line in
// brackets; EventNoDateText holds the date text that could not be read; EventCancelledText marks
// an event cancelled.
const QStringView EventText = u"%1 %2";
const QStringView EventOfEmployerText = u"%1 (%2)";
const QStringView EventNoDateText = u"без даты «%1»";
const QStringView EventCancelledText = u"%1, отменено";
// StatementEventsFinding takes the events with the first letter raised; StatementCancelledFinding
// takes the cancelled ones.
const QStringView StatementEventsFinding = u"Из мероприятий: %1";
const QStringView StatementCancelledFinding = u"Отменены и не учтены: %1";
// Fixed findings: FindingsOf adds the ready and open ones by their flags and each of the rest when
// the period has its PeriodFinding.
const QStringView StatementReadyFinding = u"Период до 2020 года из сведений — взят как есть";
const QStringView StatementOpenFinding = u"Увольнения нет — работа продолжается (по н.в.)";
const QStringView StatementNoHireFinding = u"Нет приема — дата начала неизвестна, период не добавить";
const QStringView StatementRepeatedHireFinding = u"Повторный прием без увольнения — период закрыт днем раньше";
const QStringView StatementUnknownKindFinding = u"Мероприятие неизвестного вида не учтено в датах";
const QStringView StatementOutOfOrderFinding = u"В сведениях мероприятия идут не по порядку дат — проверьте период";
const QStringView StatementPartTimeDiffersFinding = u"Прием и увольнение различаются по совместительству";
const QStringView StatementDateNotRealFinding = u"Дата периода в сведениях не читается — период не добавить";
const QStringView StatementEndBeforeStartFinding = u"Окончание раньше начала — такой период не считается";
const QStringView StatementNoEmployerNumberFinding = u"У работодателя нет рег. номера и ИНН — мероприятия сопоставлены по названию";
// Built by StatementFailureMessage, each with %1 the file in native form: the size ones add the
// entry, the size or the limit in megabytes; NotXml the line, column and parser detail; Doctype
// the line; TooDeep the depth limit and line; NotStatement the document found; NotInArchive the
// number of XML files.
const QStringView StatementEmptyMessage = u"Файл %1 пуст.";
const QStringView StatementTooLargeMessage = u"Файл %1 слишком большой: %2 МБ. Сведения о трудовой деятельности занимают не больше %3 МБ.";
const QStringView StatementBeyondLimitMessage = u"Файл %1 больше %2 МБ — столько сведения о трудовой деятельности не занимают; файл не прочитан.";
const QStringView StatementEntryTooLargeMessage = u"В архиве %1 файл «%2» распаковывается больше чем в %3 МБ. Сведения о трудовой деятельности занимают меньше; файл не прочитан.";
const QStringView StatementNotXmlMessage = u"Файл %1 — не XML: ошибка в строке %2, позиция %3 (%4).";
const QStringView StatementDoctypeMessage = u"Файл %1 не прочитан: в строке %2 объявлен тип документа (DOCTYPE), которого в сведениях о трудовой деятельности не бывает.";
const QStringView StatementTooDeepMessage = u"Файл %1 — не сведения о трудовой деятельности: элементы вложены глубже %2 уровней (строка %3).";
const QStringView StatementNotStatementMessage = u"Файл %1 — не сведения о трудовой деятельности: в нем документ «%2», а не ЭДПФР или ЭДСФР.";
const QStringView StatementNoEventsMessage = u"В сведениях о трудовой деятельности из файла %1 нет ни одного мероприятия и ни одного периода работы.";
const QStringView StatementArchiveDamagedMessage = u"Архив %1 поврежден: файл «%2» не читается.";
const QStringView StatementArchiveDirectoryDamagedMessage = u"Архив %1 поврежден: не читается его оглавление.";
const QStringView StatementArchiveUnsupportedMessage = u"В архиве %1 файл «%2» зашифрован или сжат способом, которого программа не знает. Распакуйте архив и откройте XML-файл.";
const QStringView StatementNotInArchiveMessage = u"В архиве %1 нет сведений о трудовой деятельности (XML-файлов в нем: %2).";
// Ways to write "to the present", with and without "по"; the third is OpenEndCellText's text.
const QStringView PresentEndWords[10] = {u"по настоящее время", u"настоящее время", u"по н.в.", u"н.в.",
    u"по н/в", u"н/в", u"по наст. время", u"наст. время", u"по сей день", u"по настоящий момент"};
// Short words that stand around dates: "с" from, "по" to, "г" the abbreviation for year.
const QStringView DateFromWord = u"с";
const QStringView DateToWord = u"по";
const QStringView YearWordShort = u"г";
// Lower-case header words by column; FromHeaderWords spells приема with е and with ё, and "с" and
// "по" also serve as start and end headers.
const QStringView NameHeaderWords[8] = {u"название", u"наименование", u"организация", u"период",
    u"место работы", u"работодатель", u"предприятие", u"наименование организации"};
const QStringView FromHeaderWords[8] = {u"начало", u"дата начала", u"начало периода", u"с", u"дата приема", u"дата приёма", u"принят", u"от"};
const QStringView ToHeaderWords[8] = {u"конец", u"окончание", u"дата окончания", u"конец периода", u"по", u"дата увольнения", u"уволен", u"до"};
const QStringView MarksHeaderWords[2] = {u"отметки", u"отметка"};
const QStringView ImportRecordsTitle = u"Импорт записей из файла";
const QStringView DataFileFilter = u"Файлы записей (*.ini);;Все файлы (*)";
const QStringView OtherFileBinaryMessage = u"Файл %1 — не файл записей программы: в нем есть нулевые байты (это двоичный файл).";
// %1 the file, %2 the line's number, %3 the line itself; OtherFileTooLargeMessage takes the size
// and the limit in megabytes.
const QStringView OtherFileForeignLineMessage = u"Файл %1 — не файл записей программы: строка %2 не похожа на запись (название, «|», периоды):\n%3";
const QStringView ReadingRecordFileText = u"Чтение файла записей %1...";
const QStringView RecordImportProgressName = u"Ход импорта записей";
const QStringView OtherFileTooLargeMessage = u"Файл %1 слишком большой для файла записей: %2 МБ. Программа импортирует файлы записей не больше %3 МБ.";
const QStringView OtherFileEmptyMessage = u"В файле %1 нет ни одной записи.";
const QStringView RecordImportCaption = u"Импорт записей";
const QStringView RecordImportFileText = u"Файл: %1";
const QStringView RecordNameColumn = u"Запись";
const QStringView RecordPeriodsColumn = u"Периодов";
const QStringView RecordOutcomeColumn = u"Что будет";
const QStringView RecordNewText = u"новая — будет добавлена";
const QStringView RecordSameText = u"такая же уже есть — пропущена";
// %1 the name the differing record is saved under; the summary counts new, differing and equal
// records in that order.
const QStringView RecordDifferentText = u"отличается от записи здесь — будет сохранена как «%1»";
const QStringView RecordImportSummaryText = u"Новых записей: %1, отличающихся: %2, таких же, как здесь: %3.";
const QStringView ImportButtonText = u"&Импортировать";
const QStringView RecordsImportedMessage = u"Импорт записей из файла %1 завершен.";
// Import report: added and kept records, each with a count as %1 and the list as %2;
// ImportedLineText and KeptLineText are list lines, MoreLinesText ends a cut list with how many
// are left.
const QStringView RecordsAddedText = u"Добавлены записи (%1):\n%2";
const QStringView RecordsKeptText = u"Отличающиеся записи сохранены рядом с записями этого файла (%1):\n%2";
const QStringView RecordsSkippedText = u"Пропущены записи, которые здесь уже есть такими же: %1.";
const QStringView NothingImportedText = u"Новых и отличающихся записей нет: ничего не добавлено.";
const QStringView ImportedLineText = u"«%1»";
const QStringView KeptLineText = u"«%1» — как «%2»";
const QStringView MoreLinesText = u"и еще %1";
const QStringView ExportRecordsTitle = u"Экспорт записей";
// ExportSelectedTitle takes the record's name; ExportedMessage counts records and periods and
// names the file.
const QStringView ExportSelectedTitle = u"Экспорт записи «%1»";
const QStringView CsvFilter = u"Таблица CSV (*.csv)";
const QStringView ExportDefaultName = u"Записи.csv";
const QStringView ExportRecordColumn = u"Запись";
const QStringView ExportPeriodColumn = u"Период";
const QStringView ExportFromColumn = u"Начало";
const QStringView ExportToColumn = u"Конец";
const QStringView ExportMarksColumn = u"Отметки";
const QStringView NothingToExportMessage = u"Сохраненных записей нет: экспортировать нечего.";
const QStringView ExportedMessage = u"Записей: %1, периодов: %2. Записаны в файл %3";
const QStringView ExportFailedMessage = u"Не удалось записать файл %1:\n%2";
const QStringView RegisterMenuText = u"Сводка по записям...";
const QStringView RegisterCaption = u"Сводка по сохраненным записям";
const QStringView RegisterAsOfName = u"На дату";
const QStringView ClearSearchName = u"Очистить поиск";
// SortedByText takes the column and one of the two direction words.
const QStringView SortedByText = u"Сортировка: %1, %2";
const QStringView AscendingText = u"по возрастанию";
const QStringView DescendingText = u"по убыванию";
const QStringView ThresholdsLabelText = u"Пороги, лет:";
const QChar ThresholdsLabelKey = u'о';
const QStringView ThresholdsName = u"Пороги, лет";
const QStringView ReachedFromLabelText = u"Достигают порога с";
const QChar ReachedFromLabelKey = u'Д';
const QStringView ReachedToLabelText = u"по";
const QStringView ReachedFromName = u"Достигают порога с";
const QStringView ReachedToName = u"Достигают порога по";
const QStringView NameSearchLabelText = u"Поиск записи:";
const QChar NameSearchLabelKey = u'и';
const QStringView NameSearchName = u"Поиск записи по названию";
const QStringView RegisterTableName = u"Сводка по записям";
const QStringView RegisterProgressName = u"Ход расчета сводки";
const QStringView RecordColumn = u"Запись";
const QStringView PeriodCountColumn = u"Периодов";
const QStringView SickLeaveColumn = u"Пособие";
const QStringView NextThresholdColumn = u"Следующий порог";
const QStringView ThresholdDateColumn = u"Дата достижения";
// %1 all records, %2 those shown, %3 those with findings.
const QStringView RegisterCountsText = u"Записей: %1, показано: %2, с замечаниями: %3";
const QStringView SickLeavePercentText = u"%1 %";
const QStringView MinimumWageCapText = u"%1, до МРОТ";
const QStringView RegisterThresholdText = u"%1 %2";
const QStringView AllThresholdsReachedText = u"все достигнуты";
const QStringView NotReachedText = u"не достигается";
const QStringView RegisterFindingLine = u"Период %1: %2";
// Thresholds are whole years from 1 to 60; %1 the part that failed, and %2 in both the thresholds
// kept.
const QStringView ThresholdWrongPartMessage = u"Порог «%1» — не целое число лет от 1 до 60. Пороги остались прежними: %2.";
const QStringView ThresholdsEmptyMessage = u"Введите пороги — целые числа лет от 1 до 60 через запятую. Пороги остались прежними: %1.";
const QStringView SaveCsvButtonText = u"Сохранить CSV...";
const QChar SaveCsvButtonKey = u'С';
const QStringView SaveCsvTitle = u"Сохранить сводку в CSV";
const QStringView RegisterCsvDefaultName = u"Сводка по записям.csv";
const QStringView SaveRegisterPdfTitle = u"Сохранить сводку в PDF";
const QStringView RegisterPdfDefaultName = u"Сводка по записям.pdf";
const QStringView FileFailedMessage = u"Не удалось записать файл %1:\n%2";
const QStringView MakingRegisterDocumentText = u"Подготовка сводки к печати...";
const QStringView SavingRegisterPdfText = u"Запись сводки в файл %1...";
// %1 the page count; the text explains printing without a preview and that «Отмена» stops it, the
// same word as CancelText.
const QStringView RegisterPrintWithoutPreviewMessage
    = u"Сводка занимает %1 стр.: предварительный просмотр рисовал бы их все разом, и окно надолго "
      u"замерло бы. Сводка печатается без просмотра: выберите принтер, страницы пойдут на него по "
      u"порядку, и печать можно прервать кнопкой «Отмена».";
const QStringView PrintingRegisterText = u"Печать сводки (%1 стр.)...";
const QStringView RegisterPrintFailedMessage = u"Не удалось напечатать сводку: принтер не принял страницы.";
// %1 the pages already sent, %2 all pages.
const QStringView RegisterPrintCutMessage
    = u"Печать прервана. Система печати не дает отозвать начатое задание: на принтер уйдут первые "
      u"%1 стр. из %2, их можно снять в очереди печати.";
const QStringView RegisterDocumentDateText = u"На дату %1; пороги, лет: %2.";
const QStringView RegisterDocumentReachedText = u"Достигают порога с %1 по %2.";
const QStringView RegisterDocumentSearchText = u"Поиск записи: «%1».";
const QStringView AnyDateText = u"…";
const QStringView ExcelFilter = u"Книга Excel (*.xlsx)";
const QStringView SaveExcelButtonText = u"Сохранить Excel...";
const QChar SaveExcelButtonKey = u'р';
const QStringView SaveExcelTitle = u"Сохранить сводку в Excel";
const QStringView RegisterExcelDefaultName = u"Сводка по записям.xlsx";
// Workbook texts: sheet names, a kind line with %1 the kind's name, column headers with %1 a kind,
// and comments on dates kept as text, %1 the date as written.
const QStringView RegisterSheetName = u"Сводка";
const QStringView RecordsSheetName = u"Записи";
const QStringView RegisterKindText = u"Вид стажа: %1.";
const QStringView InsuranceKindName = u"Страховой";
const QStringView WorkbookYearsColumn = u"%1: лет";
const QStringView WorkbookMonthsColumn = u"%1: мес.";
const QStringView WorkbookDaysColumn = u"%1: дн.";
const QStringView WorkbookDecimalColumn = u"%1 в годах (месяц — 1/12, день — 1/360)";
const QStringView WorkbookCapColumn = u"Не больше МРОТ";
const QStringView WorkbookCapText = u"да";
const QStringView WorkbookThresholdColumn = u"Следующий порог, лет";
const QStringView WorkbookNotADateComment = u"«%1» — не дата календаря (такого дня нет или день не указан), поэтому записано текстом.";
const QStringView WorkbookEarlyDateComment = u"Даты раньше 01.03.1900 таблицы нумеруют по-разному, поэтому дата записана текстом.";
// Reasons a workbook is not written: the row limit as %1; a cell as %1 and the character limit as
// %2; a failure with %1 its detail.
const QStringView WorkbookTooManyRowsText = u"строк больше, чем вмещает лист Excel (%1): сохраните их в CSV";
const QStringView WorkbookLongTextText = u"в ячейке %1 больше %2 знаков — столько ячейка Excel не вмещает: сохраните таблицу в CSV";
const QStringView WorkbookFailedText = u"не удалось составить книгу Excel (%1)";


const QStringView CertificateKindsTitle = u"Виды стажа";
// %1 what went wrong, %2 the field's name from the Kind…Field texts, %3 the value, %4 the kind's
// name or KindUnnamedText; KindSkippedMessage shows it with the file.
const QStringView KindProblemText = u"%1 — поле «%2»: «%3» (вид стажа «%4»).";
const QStringView KindUnnamedText = u"без названия";
const QStringView KindSkippedMessage = u"Вид стажа пропущен: %1\nФайл: %2";
const QStringView KindNameField = u"Название";
const QStringView KindMarksField = u"Отметки";
const QStringView KindTakenOutField = u"Исключаются";
const QStringView KindThresholdsField = u"Пороги";
// Errors found in a kind's fields, each filling the %1 of KindProblemText.
const QStringView KindEmptyNameError = u"Нет названия";
const QStringView KindBuiltInNameError = u"Это название встроенного вида стажа";
const QStringView KindRepeatedNameError = u"Такое название уже есть";
const QStringView KindNoMarksError = u"Вид не берет ни одной отметки";
const QStringView KindUnknownMarkError = u"Неизвестная отметка";
const QStringView KindNotAKindMarkError = u"«по н.в.» говорит, сколько идет период, а не какой он";
const QStringView KindRepeatedMarkError = u"Отметка указана дважды";
const QStringView KindTakenAndTakenOutError = u"Отметка и засчитывается, и исключается";
const QStringView KindCoefficientNotNumberError = u"Коэффициент — не число";
// Ranges told to the user: a coefficient above 0 and at most 10, thresholds as years, years:months
// or years:months:days up to 100 years, and a percent from 0 to 100.
const QStringView KindCoefficientOutOfRangeError = u"Коэффициент должен быть больше 0 и не больше 10";
const QStringView KindCoefficientTooFineError = u"Такой коэффициент нельзя посчитать точно (можно тысячные, 5/4, 4/3)";
const QStringView KindDateNotRealError = u"Такой даты нет в календаре";
const QStringView KindThresholdNotLengthError = u"Порог — не длительность (лет, лет:месяцев или лет:месяцев:дней, до 100 лет)";
const QStringView KindRepeatedThresholdError = u"Порог указан дважды";
const QStringView KindPercentNotNumberError = u"Процент — не целое число";
const QStringView KindPercentOutOfRangeError = u"Процент должен быть от 0 до 100";
const QStringView KindsMenuText = u"Виды стажа...";
const QStringView KindsDialogCaption = u"Виды стажа пользователя";
// Says built-in kinds always exist and gives the syntax of a user kind: marks with coefficients
// separated by ";", excluded marks, optionally with ">=" and a date, and thresholds as years,
// years:months or years=percent.
const QStringView KindsDialogNote = u"Встроенные виды стажа («Страховой», «Северный», «Медицинский», «Педагогический», «Список 1», «Список 2», «Госслужба») есть всегда. Свой вид: название; отметки с коэффициентами через «;» («мед.=1;мед. село=1,25»); исключаемые отметки («без сохранения;отпуск по уходу>=06.10.1992»); пороги («25;30», «7:6», «1=10%;5=15%»).";
const QStringView KindsAddButtonText = u"Добавить";
const QChar KindsAddButtonKey = u'Д';
const QStringView KindsDeleteButtonText = u"Удалить";
const QChar KindsDeleteButtonKey = u'У';
const QStringView KindsSaveFailedMessage = u"Не удалось записать виды стажа в файл %1.";
// %1 a kind's name.
const QStringView KindLengthColumn = u"Стаж: %1";
const QStringView KindBoxLabelText = u"Вид стажа:";
const QChar KindBoxLabelKey = u'В';
const QStringView KindBoxName = u"Вид стажа";
const QStringView KindColumn = u"Вид стажа";
const QStringView KindTotalColumn = u"Стаж";
const QStringView KindNextThresholdColumn = u"Следующий порог";
const QStringView KindThresholdDateColumn = u"Дата достижения";
const QStringView KindPercentColumn = u"Надбавка";
const QStringView KindsTableName = u"Виды стажа";
const QStringView KindsTableTip = u"Отмеченные галочкой виды стажа входят в справку.";
const QStringView KindExplanationTitle = u"Расчет вида стажа";
const QStringView KindExplanationPrompt = u"Выберите вид стажа, чтобы увидеть, как он посчитан.";
const QStringView KindYearForYearText = u"год за год";
// Rates: a day for %1 days, a year for %1.
const QStringView KindDayForDaysText = u"день за %1";
const QStringView KindYearForText = u"год за %1";
const QStringView DayWords[3] = {u"день", u"дня", u"дней"};
const QStringView KindNoThresholdsText = u"";
const QStringView KindAllReachedText = u"все пороги достигнуты";
// %1 a threshold, marked with whom it is for.
const QStringView KindThresholdForMenText = u"%1 (мужчинам)";
const QStringView KindThresholdForWomenText = u"%1 (женщинам)";
const QStringView KindThresholdForMothersText = u"%1 (женщине с двумя и более детьми)";
const QStringView KindNeverReachedText = u"не достигается: периоды кончаются раньше";
const QStringView KindPercentText = u"%1 %";
const QStringView KindMethodCalendarText = u"Способ: по календарю (правило Фонда: полные месяцы, дни неполных месяцев, 30 дней — месяц, 12 месяцев — год), пересечения — один раз.";
// KindMethodCoefficientsText takes %1, the part of a day dropped at the end.
const QStringView KindMethodCoefficientsText = u"Способ: по правилу Фонда каждый отрезок, дни отрезка умножаются на его коэффициент точно; доля дня отбрасывается один раз, в конце (отброшено %1 из 36000 частей дня). Как округлять, ни один найденный документ не говорит — это способ программы.";
// Explanation lines: the header takes the kind, the date and the total; period lines take the
// number, dates and mark; leave lines take dates and days; threshold lines the threshold and its
// status.
const QStringView KindExplainHeaderText = u"Вид стажа «%1» на %2: %3";
const QStringView KindExplainJobText = u"Период %1: %2 — по отметке «%3», %4";
const QStringView KindExplainEveryJobText = u"Период %1: %2 — входит, %3";
const QStringView KindExplainTakenOutText = u"Период %1: %2 — исключается по отметке «%3» (%4).";
const QStringView KindExplainLeaveCountedText = u"Период %1: %2 — отпуск начался раньше %3, засчитывается вместе с работой (%4).";
const QStringView KindExplainNotCountedText = u"Период %1: %2 — не учтен: его даты не считаются.";
const QStringView KindExplainLeaveDaysText = u"Исключено: с %1 по %2 — %3 (период %4).";
const QStringView KindExplainPartText = u"По коэффициенту «%1»: %2 по календарю, в зачет — %3.";
const QStringView KindExplainThresholdText = u"Порог %1: %2.";
const QStringView KindExplainThresholdNotApplyText = u"Порог %1: не применяется к этим периодам.";
const QStringView KindExplainReachedText = u"достигнут, %1";
const QStringView KindExplainPercentText = u"Надбавка: %1.";
const QStringView KindExplainFindingText = u"Замечание к периоду %1: %2";
// Period findings shown as the %2 of KindExplainFindingText.
const QStringView KindFindingContradictingText = u"две отметки вида с разными коэффициентами — период считается по большему.";
const QStringView KindFindingDatesText = u"даты периода не считаются — отметки не учтены.";
const QStringView KindFindingLeaveOutsideText = u"отпуск лежит вне работы этого вида и ничего не исключает.";
const QStringView KindFindingLeavePartlyText = u"часть дней отпуска вне работы этого вида — исключены только дни внутри нее.";
const QStringView KindFindingOpenNotBegunText = u"период «по н.в.» начинается позже даты расчета.";
const QStringView KindBasisCaptionText = u"Основание: %1";
// Basis lines shown after KindBasisCaptionText and read by position, so entries keep their order.
// They are text for the user and set nothing in the calculation.
const QStringView KindBasisTexts[16] = {
    u"приказ Минтруда № 585н, постановление Правительства № 1015 п. 47 — полные календарные месяцы, дни неполных месяцев, 30 дней — месяц, 12 месяцев — год",
    u"ч. 1 ст. 11 400-ФЗ — засчитываются периоды, за которые уплачивались взносы",
    u"пп. 4–5 Правил № 516 — в календарном порядке, оплачиваемый отпуск засчитывается, отпуск без сохранения нет",
    u"п. 15 постановления Пленума ВС РФ № 25 от 20.12.2005 — отпуск по уходу засчитывается, если начался до 06.10.1992",
    u"п. 6 ч. 1 ст. 32 400-ФЗ — 15 календарных лет в РКС или 20 в МКС; п. 2 — 12 или 17 лет женщине с двумя и более детьми",
    u"ч. 3 ст. 33 400-ФЗ — календарный год в МКС — 9 месяцев в РКС",
    u"п. 20 ч. 1 ст. 30 400-ФЗ — 25 лет только в селах, 30 лет в городах или в городах и селах",
    u"п. 5 Правил № 781 — год в селе за 1 год 3 мес., в перечисленной хирургии за 1 год 6 мес.",
    u"п. 19 ч. 1 ст. 30 400-ФЗ — 25 лет",
    u"п. 1 ч. 1 ст. 30 400-ФЗ — мужчинам 10 лет, женщинам 7 лет 6 мес.",
    u"п. 2 ч. 1 ст. 30 400-ФЗ — мужчинам 12 лет 6 мес., женщинам 10 лет",
    u"ст. 54 79-ФЗ — должности, время работы в которых засчитывается",
    u"п. 1 ч. 5 ст. 50 79-ФЗ — надбавка 10, 15, 20, 30 % от 1, 5, 10, 15 лет",
    u"п. 3 ст. 10 76-ФЗ — день военной службы по призыву за два дня",
    u"ни один акт не говорит, как округлять: программа считает точно и отбрасывает долю дня один раз, в конце",
    u"вид стажа пользователя, по его таблице",
};

} // namespace Texts
