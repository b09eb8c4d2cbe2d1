#pragma once

#include <QChar>
#include <QStringView>

// Every text the windows show to the user, in one place. Control names that only tests and
// assistive technology read stay beside the controls. A Key right after a text is the letter Alt
// presses the text's control with (AsOfLabelText, AsOfLabelKey): one of the text's letters, in
// either case, and no other control's in its window.
namespace Texts {

// The main window.
extern const QStringView ApplicationTitleText;
extern const QStringView CaptionText;
extern const QStringView FileMenuText;
extern const QChar FileMenuKey;
extern const QStringView AboutMenuText;
extern const QStringView AliasLabelText;
extern const QChar AliasLabelKey;
extern const QStringView DateFromLabelText;
extern const QChar DateFromLabelKey;
extern const QStringView DateToLabelText;
extern const QChar DateToLabelKey;
extern const QStringView AddIntervalText;
extern const QChar AddIntervalKey;
extern const QStringView UpdateIntervalText;
extern const QChar UpdateIntervalKey;
extern const QStringView ClearButtonText;
extern const QChar ClearButtonKey;
extern const QStringView CalculatingGroupBoxText;
extern const QStringView TotalIntervalLabelText;
extern const QStringView UnBrokenLabelText;
extern const QChar UnBrokenLabelKey;
extern const QStringView IncomeDateHintText;
extern const QStringView UnbrokenDateUpdateButtonText;
extern const QStringView SavedGroupBoxText;
extern const QStringView SaveUserButtonText;
extern const QStringView IntervalsListName;
extern const QStringView SavedListName;
extern const QStringView SaveEditName;
extern const QStringView TotalDescription;
extern const QStringView SelectedNameDescription;
extern const QStringView SelectedLengthDescription;
extern const QStringView UnbrokenDateDescription;
extern const QStringView SelectLineMessage;
extern const QStringView EnterNameMessage;
extern const QStringView InvalidCharacterMessage;
extern const QStringView RecordAddedMessage;
extern const QStringView RecordChangedMessage;
extern const QStringView RecordNotFoundMessage;
extern const QStringView ReadFailedMessage;
extern const QStringView WriteFailedMessage;
extern const QStringView OkText;
extern const QStringView RetryText;
extern const QStringView CloseWithoutSavingText;

// Keyboard commands, undo, refused characters and the names assistive technology reads.
extern const QStringView EditMenuText;
extern const QStringView UndoText;
extern const QStringView RedoText;
extern const QStringView CorrectPeriodText;
extern const QStringView ClearListText;
extern const QStringView GoToSavedText;
extern const QStringView SaveRecordText;
extern const QStringView OpenRecordText;
extern const QStringView DeleteRecordText;
// A period that runs on: the command that marks the selected one, and the end its line shows.
extern const QStringView OpenPeriodText;
extern const QStringView PeriodMarksMenuText;
extern const QStringView PeriodMarksCaption;
extern const QStringView PeriodMarksOneText;
extern const QStringView PeriodMarksManyText;
extern const QStringView OpenEndText;
// The message "Недопустимый символ в названии" (%1) followed by the refused character (%2).
extern const QStringView RefusedCharacterMessage;
// A character that cannot be seen, by its code (%1, four or more hexadecimal digits).
extern const QStringView CharacterCode;
extern const QStringView UnbrokenDateUpdateButtonName;
extern const QStringView SaveUserButtonName;
// A read-out as a screen reader names it: its caption (%1), then its value (%2).
extern const QStringView ReadOutName;
// A whole date typed into a date field of the register, the analysis window or the import (%1)
// that is not real, or whose year (%2) is before 1900.
extern const QStringView DateNotRealMessage;
extern const QStringView DateTooEarlyMessage;
// What an empty read-out or an empty date field reads as.
extern const QStringView EmptyText;

// The About window.
extern const QStringView AboutCaption;
extern const QStringView AboutGroupCaption;
extern const QStringView AboutLinkCaption;
extern const QStringView AboutOkCaption;
extern const QStringView AboutLinkDescription;
extern const QStringView AboutTermsOfUse;

// The data file shared by several windows, written after every record command.
extern const QStringView WriteFailedDuringRunMessage;
extern const QStringView DataFileBusyQuestion;
extern const QStringView LaterText;
extern const QStringView KeptVersionsMessage;
extern const QStringView KeptVersionLine;
extern const QStringView BackupMadeMessage;
extern const QStringView RecoveryFileMessage;
extern const QStringView AboutDataFileText;
// The working list of the last close brought back at start: how many periods (%1, %2 the word).
extern const QStringView WorkingListRestoredMessage;

// The close's question when the records can be kept in a recovery file (%3) instead.
extern const QStringView WriteFailedAtCloseQuestion;
extern const QStringView SaveToRecoveryText;
extern const QStringView RecoverySavedMessage;
extern const QStringView RecoveryFailedMessage;
// A write the folder did not let replace the file (%1, why: %2): the records went to %3.
extern const QStringView WriteFailedRecoveredMessage;
// The file (%1) was written, but the system did not confirm it on disk (%2).
extern const QStringView NotSyncedMessage;
extern const QStringView ChangedInPlaceMessage;
extern const QStringView EmptiedInPlaceMessage;
extern const QStringView ReadAsUtf8Message;
extern const QStringView ReadAsUtf8WithoutBackupMessage;
extern const QStringView RevivedMessage;
extern const QStringView RevivedLine;

// What went wrong with a file of the records, inside the messages above: the kind of failure,
// then the system's own words in brackets.
extern const QStringView FailureWithSystemText;
extern const QStringView NoAccessText;
extern const QStringView OpenFailedText;
extern const QStringView CreateFailedText;
extern const QStringView ReadFailedText;
extern const QStringView WriteFailedText;
extern const QStringView ReplaceFailedText;
extern const QStringView DiskFullText;
extern const QStringView NoResourcesText;
extern const QStringView NotRegularText;
extern const QStringView NoPathText;
extern const QStringView ReadOnlyText;
extern const QStringView OwnerOnlyText;
extern const QStringView NotWritableText;
extern const QStringView GroupNotKeptText;
// What stops a shared file's write (%1), then how to set up a folder for it (%2) and the file (%3).
extern const QStringView SharedFolderAdviceText;
extern const QStringView ForeignLinkText;
// A file chosen to save at is a link to another file (%1) that the user (%2) made.
extern const QStringView LinkedSavePathText;
extern const QStringView FolderNotSyncedText;
extern const QStringView BusyText;
// Who holds the lock: the user (%1), on this computer or another (%2), since when (%3).
extern const QStringView LockHolderText;
extern const QStringView LockHolderUserText;
extern const QStringView UnknownUserText;
extern const QStringView ThisComputerText;
extern const QStringView OtherComputerText;
extern const QStringView LockHeldText;
extern const QStringView LockAbandonedText;
extern const QStringView LockNotAFileText;
// Something no window makes stands at a name of the lock (%1), made by a user (%2; the size in
// bytes before it, for a file too large).
extern const QStringView LockStuckNotAFileText;
extern const QStringView LockStuckTooLargeText;
extern const QStringView LockDeniedText;
extern const QStringView LockFailedText;
extern const QStringView BackupFailedText;
extern const QStringView NoBackupNameText;
extern const QStringView NoRecoveryFileText;
extern const QStringView NoRecoveryFileInOneText;
extern const QStringView NoUserFolderText;
extern const QStringView LockSinceFormat;

// The insurance service: the main window's read-outs, the analysis window and the certificate.
extern const QStringView DetailedCalculationMenuText;
extern const QStringView InsuranceTotalLabelText;
extern const QStringView InsuranceTotalDescription;
extern const QStringView SickLeaveLineText;
extern const QStringView SickLeaveDescription;
extern const QStringView InsuranceMethodText;
extern const QStringView InsuranceBasisText;
extern const QStringView DesignedMethodText;
extern const QStringView SickLeaveMethodText;
extern const QStringView SickLeaveTodayText;
extern const QStringView SickLeaveWithoutCurrentJobText;
extern const QStringView SickLeaveCapText;
extern const QStringView UnbrokenDateStaleHint;
// The hire date is a good one: the total (%1) is what cannot be taken off it.
extern const QStringView UnbrokenDateTotalHint;

// Findings on a period.
extern const QStringView FromNotRealFinding;
extern const QStringView ToNotRealFinding;
extern const QStringView NotCountedFinding;
extern const QStringView EndBeforeStartFinding;
extern const QStringView AfterAsOfFinding;
extern const QStringView OverlapFinding;
extern const QStringView MoreOverlapsFinding;
// An open period that starts after the day it is counted for (%1).
extern const QStringView OpenNotStartedFinding;
// Another open period (%1, its number) at the same employer.
extern const QStringView OpenAtSameEmployerFinding;
// Marks (%1) on a period whose dates do not count.
extern const QStringView MarksNotCountedFinding;
extern const QStringView UnknownMarksFinding;
// A date before 1900 (%1, as typed) with the year read from it (%2), and what it likely meant (%3:
// a year, or a whole date).
extern const QStringView FromEarlyFinding;
extern const QStringView ToEarlyFinding;
extern const QStringView FromEarlyMeantFinding;
extern const QStringView ToEarlyMeantFinding;
// A date that is not real (%1: its finding above) with the numbers read from it (%2 day, %3 month,
// %4 year), and the date it likely meant (%5).
extern const QStringView NotRealMeantFinding;
extern const QStringView NotCountedSentence;
// A partial date (%1: its month and year, or its year, as written) counted as the day taken for it
// (%2: why, and the day).
extern const QStringView FromTakenFinding;
extern const QStringView ToTakenFinding;
// Why a day was taken for a partial date, and the day taken (%1).
extern const QStringView NoDayTakenText;
extern const QStringView NoDayAndMonthTakenText;

// How a period's insurance line came about.
extern const QStringView ExplainPeriodText;
// An open period (%1, its number) from its start (%2), counted to a day (%3).
extern const QStringView ExplainOpenPeriodText;
extern const QStringView ExplainNotCountedText;
extern const QStringView ExplainWholeMonthsText;
extern const QStringView ExplainOneWholeMonthText;
extern const QStringView ExplainNoWholeMonthText;
extern const QStringView ExplainPartialMonthText;
extern const QStringView ExplainPartialDaysText;
extern const QStringView ExplainNoPartialDaysText;
extern const QStringView ExplainDaysToMonthsText;
extern const QStringView ExplainLineText;
extern const QStringView ExplainDesignedText;
extern const QStringView ExplainOverlapText;
extern const QStringView ExplainGapBeforeText;
extern const QStringView MonthNames[12];
// As a date names a month: "1 марта 2015", "с марта 2015"; a table's cell is read with these too.
extern const QStringView MonthGenitiveNames[12];

// The analysis window.
extern const QStringView AnalysisCaption;
extern const QStringView AsOfLabelText;
extern const QChar AsOfLabelKey;
extern const QStringView HireDateLabelText;
extern const QChar HireDateLabelKey;
extern const QStringView CurrentJobText;
extern const QChar CurrentJobKey;
extern const QStringView CurrentJobNotUsableText;
extern const QStringView MakeCurrentJobText;
extern const QChar MakeCurrentJobKey;
extern const QStringView CurrentJobPeriodName;
// The hire date (%1) is no date the current job could start on.
extern const QStringView CurrentJobHireMessage;
// The open period (%1, its number) that starts on the hire date is the current job already.
extern const QStringView CurrentJobOpenMessage;
// An open period's end in the table and the certificate.
extern const QStringView OpenEndCellText;
extern const QStringView NumberColumn;
extern const QStringView NameColumn;
extern const QStringView FromColumn;
extern const QStringView ToColumn;
extern const QStringView DesignedColumn;
extern const QStringView InsuranceYearsColumn;
extern const QStringView InsuranceMonthsColumn;
extern const QStringView InsuranceDaysColumn;
extern const QStringView InsuranceColumn;
extern const QStringView CalendarDaysColumn;
extern const QStringView FindingsColumn;
extern const QStringView ExplanationTitle;
extern const QStringView ExplanationPrompt;
extern const QStringView TotalsTitle;
extern const QStringView DesignedTotalCaption;
extern const QStringView InsuranceTotalCaption;
extern const QStringView CalendarDaysCaption;
extern const QStringView OverlapDaysCaption;
extern const QStringView GapsCaption;
extern const QStringView InsuranceAsOfCaption;
extern const QStringView SickLeaveCaption;
extern const QStringView ThresholdCaption;
extern const QStringView NoGapsText;
extern const QStringView GapText;
extern const QStringView SickLeaveValueText;
extern const QStringView ThresholdBeforeHireText;
extern const QStringView ThresholdNoHireText;
extern const QStringView YearWords[3];
extern const QStringView PrintButtonText;
extern const QChar PrintButtonKey;
extern const QStringView SavePdfButtonText;
extern const QChar SavePdfButtonKey;
// In the register, where "Сохранить CSV..." takes С.
extern const QChar RegisterSavePdfButtonKey;
extern const QStringView CopyButtonText;
extern const QChar CopyButtonKey;
extern const QStringView CloseButtonText;
extern const QChar CloseButtonKey;
extern const QStringView SavePdfTitle;
extern const QStringView PdfFilter;
extern const QStringView PdfDefaultName;
extern const QStringView PdfFailedMessage;
extern const QStringView EmployeeLabelText;
extern const QChar EmployeeLabelKey;
// The PDF file of a certificate that names the person (%1) as of a date (%2).
extern const QStringView PdfNameText;

// The certificate.
extern const QStringView CertificateTitle;
extern const QStringView CertificateRecordText;
extern const QStringView CertificateDateText;
extern const QStringView CertificateHireText;
extern const QStringView CertificatePeriodsTitle;
extern const QStringView CertificateTotalsTitle;
extern const QStringView CertificateNoPeriodsText;
extern const QStringView CertificateTotalRow;
extern const QStringView CertificateOverlapsText;
extern const QStringView CertificateGapsText;
extern const QStringView CertificateSickLeaveTitle;
extern const QStringView CertificateAsOfText;
extern const QStringView CertificateAsOfWithoutJobText;
extern const QStringView CertificateSickLeaveText;
extern const QStringView CertificateThresholdText;
extern const QStringView CertificateFooter;
extern const QStringView CertificateSignature;
extern const QStringView CertificateSignatureDate;
extern const QStringView CertificateEmployeeText;
// The day the service is counted to, when it is not the day the certificate is made.
extern const QStringView CertificateAsOfDateText;

// The command line, answered without a window.
extern const QStringView HelpText;

// Periods from a table, records from another data file, and records out as CSV.
extern const QStringView PastePeriodsText;
extern const QStringView ImportPeriodsText;
extern const QStringView ImportRecordsText;
extern const QStringView ExportRecordsText;
extern const QStringView ImportPeriodsTitle;
extern const QStringView TableFileFilter;
extern const QStringView NoClipboardTextMessage;
extern const QStringView EmptyTableFileMessage;
// The text (%1, in megabytes) is longer than the program reads (%2 MB).
extern const QStringView TableTooLargeMessage;
extern const QStringView TableFileTooLargeMessage;
extern const QStringView TableFileBinaryMessage;
extern const QStringView FileMissingMessage;
extern const QStringView FileReadFailedMessage;

// The preview of periods from a table.
extern const QStringView PeriodImportCaption;
extern const QStringView ImportNameLabelText;
extern const QStringView ImportFromLabelText;
extern const QStringView ImportToLabelText;
extern const QStringView ImportEmptyEndLabelText;
extern const QStringView EmptyEndOpenText;
extern const QStringView EmptyEndDateText;
extern const QStringView EmptyEndDateName;
extern const QStringView ImportMarksLabelText;
extern const QStringView NoColumnText;
// The order of day and month in the table's dates: day first, or month first as in tables of
// English-speaking countries.
extern const QStringView DateOrderLabelText;
extern const QStringView DayFirstOrderText;
extern const QStringView MonthFirstOrderText;
extern const QStringView ColumnText;
// A column (%1, its number) under the header's caption (%2); in the table's own header, shorter.
extern const QStringView HeadedColumnText;
extern const QStringView HeadedColumnShortText;
extern const QStringView RowNumberColumn;
extern const QStringView StoredNameColumn;
extern const QStringView StoredFromColumn;
extern const QStringView StoredToColumn;
extern const QStringView StoredMarksColumn;
extern const QStringView ImportFindingsColumn;
extern const QStringView ReadingRowsText;
extern const QStringView CheckingRowsText;
extern const QStringView RowsReadText;
extern const QStringView HeaderSkippedText;
extern const QStringView OneColumnText;
extern const QStringView ChooseColumnsText;
extern const QStringView NoRowsText;
// "Добавить" with the number of periods (%1) and the word for that number (%2).
extern const QStringView AddPeriodsText;
extern const QStringView PeriodWords[3];
extern const QStringView CancelText;
extern const QStringView NoFromFinding;
extern const QStringView NoToFinding;
extern const QStringView FromUnreadableFinding;
extern const QStringView ToUnreadableFinding;
// A date cell (%1) read as the date %2.
extern const QStringView TwoDigitYearFinding;
extern const QStringView DayNumberFinding;
// An end that reads as the present (%1): the period runs on.
extern const QStringView PresentEndFinding;
extern const QStringView EmptyEndOpenFinding;
// An empty end read as the date chosen for it (%1).
extern const QStringView EmptyEndFinding;
extern const QStringView NameChangedFinding;
// One replaced character (%1) and what stands for it (%2).
extern const QStringView ReplacedCharacterText;
extern const QStringView RemovedCharacterText;
extern const QStringView LineBreakText;
extern const QStringView FindingSeparator;
// The statement of the electronic work book, imported into the preview of periods.
extern const QStringView ImportStatementText;
extern const QStringView ImportStatementTitle;
extern const QStringView StatementFileFilter;
extern const QStringView StatementImportCaption;
extern const QStringView StatementNumberColumn;
// The person (%1) and, where the statement gives it, the СНИЛС (%2); the number of periods (%3).
extern const QStringView StatementPersonText;
extern const QStringView StatementSnilsText;
extern const QStringView StatementPeriodsText;
// The events no period holds (%1, joined by FindingSeparator).
extern const QStringView StatementLeftOutText;
// Cancellations (%1 of them) that name no event of the statement.
extern const QStringView StatementUnknownCancellationsText;
// The name offered for the record (%1).
extern const QStringView StatementNameOfferText;
// A part-time job's name (%1) as the list stores it.
extern const QStringView PartTimeNameText;
// The kinds of event, as a sentence names them after its first word; one of an unknown kind (%1,
// as written).
extern const QStringView EventKindWords[9];
extern const QStringView UnknownEventKindText;
// An event (%1, its kind) on a day (%2); of an employer (%3).
extern const QStringView EventText;
extern const QStringView EventOfEmployerText;
extern const QStringView EventNoDateText;
extern const QStringView EventCancelledText;
// The events a period was paired from (%1).
extern const QStringView StatementEventsFinding;
extern const QStringView StatementCancelledFinding;
extern const QStringView StatementReadyFinding;
extern const QStringView StatementOpenFinding;
extern const QStringView StatementNoHireFinding;
extern const QStringView StatementRepeatedHireFinding;
extern const QStringView StatementUnknownKindFinding;
extern const QStringView StatementOutOfOrderFinding;
extern const QStringView StatementPartTimeDiffersFinding;
extern const QStringView StatementDateNotRealFinding;
extern const QStringView StatementEndBeforeStartFinding;
extern const QStringView StatementNoEmployerNumberFinding;
// Why a statement file (%1) was not read.
extern const QStringView StatementEmptyMessage;
// The file's size (%2) and the limit (%3), in megabytes; an archive's file (%2) inflating beyond it.
extern const QStringView StatementTooLargeMessage;
extern const QStringView StatementEntryTooLargeMessage;
// A file only known to hold more than the limit (%2).
extern const QStringView StatementBeyondLimitMessage;
// The line (%2), the column (%3) and the parser's words (%4).
extern const QStringView StatementNotXmlMessage;
extern const QStringView StatementDoctypeMessage;
// The depth allowed (%2) and the line (%3).
extern const QStringView StatementTooDeepMessage;
// The root element found (%2).
extern const QStringView StatementNotStatementMessage;
extern const QStringView StatementNoEventsMessage;
// The archive's file (%2) that cannot be read; its directory.
extern const QStringView StatementArchiveDamagedMessage;
extern const QStringView StatementArchiveDirectoryDamagedMessage;
extern const QStringView StatementArchiveUnsupportedMessage;
// The number of XML files (%2) in the archive.
extern const QStringView StatementNotInArchiveMessage;

// What a cell may hold for an end that has not come yet; compared without case, blanks and dots.
extern const QStringView PresentEndWords[10];
// Words before and after a date in a cell, which do not count: "с 01.09.1995", "01.09.1995 г.".
extern const QStringView DateFromWord;
extern const QStringView DateToWord;
extern const QStringView YearWordShort;
// The captions of a header row that name a column, compared without case and a colon at the end.
extern const QStringView NameHeaderWords[8];
extern const QStringView FromHeaderWords[8];
extern const QStringView ToHeaderWords[8];
extern const QStringView MarksHeaderWords[2];

// Records from another data file.
extern const QStringView ImportRecordsTitle;
extern const QStringView DataFileFilter;
extern const QStringView OtherFileBinaryMessage;
// The file (%1), the line (%2) and its start (%3).
extern const QStringView OtherFileForeignLineMessage;
extern const QStringView OtherFileTooLargeMessage;
// The progress of a long read of another data file (%1, its path), and of the import's preparation.
extern const QStringView ReadingRecordFileText;
extern const QStringView RecordImportProgressName;
extern const QStringView OtherFileEmptyMessage;
extern const QStringView RecordImportCaption;
extern const QStringView RecordImportFileText;
extern const QStringView RecordNameColumn;
extern const QStringView RecordPeriodsColumn;
extern const QStringView RecordOutcomeColumn;
extern const QStringView RecordNewText;
extern const QStringView RecordSameText;
extern const QStringView RecordDifferentText;
// How many records are new (%1), different (%2) and the same (%3).
extern const QStringView RecordImportSummaryText;
extern const QStringView ImportButtonText;
extern const QStringView RecordsImportedMessage;
extern const QStringView RecordsAddedText;
extern const QStringView RecordsKeptText;
extern const QStringView RecordsSkippedText;
extern const QStringView NothingImportedText;
extern const QStringView ImportedLineText;
extern const QStringView KeptLineText;
extern const QStringView MoreLinesText;

// Records out as CSV.
extern const QStringView ExportRecordsTitle;
extern const QStringView ExportSelectedTitle;
extern const QStringView CsvFilter;
extern const QStringView ExportDefaultName;
extern const QStringView ExportRecordColumn;
extern const QStringView ExportPeriodColumn;
extern const QStringView ExportFromColumn;
extern const QStringView ExportToColumn;
extern const QStringView ExportMarksColumn;
extern const QStringView NothingToExportMessage;
// The records (%1) and periods (%2) written to the file %3.
extern const QStringView ExportedMessage;
extern const QStringView ExportFailedMessage;

// The register of records: every saved record's figures as of a date.
extern const QStringView RegisterMenuText;
extern const QStringView RegisterCaption;
extern const QStringView RegisterAsOfName;
extern const QStringView ClearSearchName;
// The register's order for assistive technology: the column (%1), ascending or descending (%2).
extern const QStringView SortedByText;
extern const QStringView AscendingText;
extern const QStringView DescendingText;
extern const QStringView ThresholdsLabelText;
extern const QChar ThresholdsLabelKey;
extern const QStringView ThresholdsName;
extern const QStringView ReachedFromLabelText;
extern const QChar ReachedFromLabelKey;
extern const QStringView ReachedToLabelText;
extern const QStringView ReachedFromName;
extern const QStringView ReachedToName;
extern const QStringView NameSearchLabelText;
extern const QChar NameSearchLabelKey;
extern const QStringView NameSearchName;
extern const QStringView RegisterTableName;
extern const QStringView RegisterProgressName;
extern const QStringView RecordColumn;
extern const QStringView PeriodCountColumn;
extern const QStringView SickLeaveColumn;
extern const QStringView NextThresholdColumn;
extern const QStringView ThresholdDateColumn;
// The counts below the table: all records (%1), those shown (%2), those with findings (%3).
extern const QStringView RegisterCountsText;
// The benefit in its cell: the percentage (%1), and the minimum-wage cap under six months.
// The sick-leave percentage (%1), and the same under six months of service, capped at the
// minimum wage: one wording in every window.
extern const QStringView SickLeavePercentText;
extern const QStringView MinimumWageCapText;
// The next threshold: the years (%1) and the word that goes with them (%2).
extern const QStringView RegisterThresholdText;
extern const QStringView AllThresholdsReachedText;
extern const QStringView NotReachedText;
// A finding in the findings cell's tooltip: the period's number (%1) and the finding (%2).
extern const QStringView RegisterFindingLine;
// A threshold list that is not one: the wrong part (%1), the list that stays (%2).
extern const QStringView ThresholdWrongPartMessage;
extern const QStringView ThresholdsEmptyMessage;
extern const QStringView SaveCsvButtonText;
extern const QChar SaveCsvButtonKey;
extern const QStringView SaveCsvTitle;
extern const QStringView RegisterCsvDefaultName;
extern const QStringView SaveRegisterPdfTitle;
extern const QStringView RegisterPdfDefaultName;
extern const QStringView FileFailedMessage;
// The printed list's heading: the date (%1) and the thresholds (%2); the filters shown.
// What a long print or PDF file of the register (%1, its path) is doing.
extern const QStringView MakingRegisterDocumentText;
extern const QStringView SavingRegisterPdfText;
extern const QStringView RegisterPrintWithoutPreviewMessage;
extern const QStringView PrintingRegisterText;
extern const QStringView RegisterPrintFailedMessage;
extern const QStringView RegisterPrintCutMessage;
extern const QStringView RegisterDocumentDateText;
extern const QStringView RegisterDocumentReachedText;
extern const QStringView RegisterDocumentSearchText;
extern const QStringView AnyDateText;

// The register and the records as an Excel workbook.
extern const QStringView ExcelFilter;
extern const QStringView SaveExcelButtonText;
extern const QChar SaveExcelButtonKey;
extern const QStringView SaveExcelTitle;
extern const QStringView RegisterExcelDefaultName;
extern const QStringView RegisterSheetName;
extern const QStringView RecordsSheetName;
// The kind of service whose lengths the register's rows carry (%1), in the workbook's title row.
extern const QStringView RegisterKindText;
extern const QStringView InsuranceKindName;
// A length's columns in the workbook, of the length named %1: its years, months and days, and
// the whole of it in years with a decimal, for sorting.
extern const QStringView WorkbookYearsColumn;
extern const QStringView WorkbookMonthsColumn;
extern const QStringView WorkbookDaysColumn;
extern const QStringView WorkbookDecimalColumn;
extern const QStringView WorkbookCapColumn;
extern const QStringView WorkbookCapText;
extern const QStringView WorkbookThresholdColumn;
// A period's date that is no calendar date (%1), or one that spreadsheets number differently.
extern const QStringView WorkbookNotADateComment;
extern const QStringView WorkbookEarlyDateComment;
// Why a workbook was not written: more rows than a sheet holds (%1); a cell (%1) with more
// characters than a cell holds (%2); the library's own words (%1).
extern const QStringView WorkbookTooManyRowsText;
extern const QStringView WorkbookLongTextText;
extern const QStringView WorkbookFailedText;
// A file chosen in a save dialog that is a link: another user's link to %1 (owner %2); a link to
// another user's (%2) file %1; a link to %1, where no file is.

// Kinds of service: a coefficient (a length %1, a number of days %1), thresholds, explanation.
extern const QStringView CertificateKindsTitle;
extern const QStringView KindProblemText;
extern const QStringView KindUnnamedText;
extern const QStringView KindSkippedMessage;
extern const QStringView KindNameField;
extern const QStringView KindMarksField;
extern const QStringView KindTakenOutField;
extern const QStringView KindThresholdsField;
extern const QStringView KindEmptyNameError;
extern const QStringView KindBuiltInNameError;
extern const QStringView KindRepeatedNameError;
extern const QStringView KindNoMarksError;
extern const QStringView KindUnknownMarkError;
extern const QStringView KindNotAKindMarkError;
extern const QStringView KindRepeatedMarkError;
extern const QStringView KindTakenAndTakenOutError;
extern const QStringView KindCoefficientNotNumberError;
extern const QStringView KindCoefficientOutOfRangeError;
extern const QStringView KindCoefficientTooFineError;
extern const QStringView KindDateNotRealError;
extern const QStringView KindThresholdNotLengthError;
extern const QStringView KindRepeatedThresholdError;
extern const QStringView KindPercentNotNumberError;
extern const QStringView KindPercentOutOfRangeError;
extern const QStringView KindsMenuText;
extern const QStringView KindsDialogCaption;
extern const QStringView KindsDialogNote;
extern const QStringView KindsAddButtonText;
extern const QChar KindsAddButtonKey;
extern const QStringView KindsDeleteButtonText;
extern const QChar KindsDeleteButtonKey;
extern const QStringView KindsSaveFailedMessage;
extern const QStringView KindLengthColumn;
extern const QStringView KindBoxLabelText;
extern const QChar KindBoxLabelKey;
extern const QStringView KindBoxName;
extern const QStringView KindColumn;
extern const QStringView KindTotalColumn;
extern const QStringView KindNextThresholdColumn;
extern const QStringView KindThresholdDateColumn;
extern const QStringView KindPercentColumn;
extern const QStringView KindsTableName;
extern const QStringView KindsTableTip;
extern const QStringView KindExplanationTitle;
extern const QStringView KindExplanationPrompt;
extern const QStringView KindYearForYearText;
extern const QStringView KindDayForDaysText;
extern const QStringView KindYearForText;
extern const QStringView DayWords[3];
extern const QStringView KindNoThresholdsText;
extern const QStringView KindAllReachedText;
extern const QStringView KindThresholdForMenText;
extern const QStringView KindThresholdForWomenText;
extern const QStringView KindThresholdForMothersText;
extern const QStringView KindNeverReachedText;
extern const QStringView KindPercentText;
extern const QStringView KindMethodCalendarText;
extern const QStringView KindMethodCoefficientsText;
extern const QStringView KindExplainHeaderText;
extern const QStringView KindExplainJobText;
extern const QStringView KindExplainEveryJobText;
extern const QStringView KindExplainTakenOutText;
extern const QStringView KindExplainLeaveCountedText;
extern const QStringView KindExplainNotCountedText;
extern const QStringView KindExplainLeaveDaysText;
extern const QStringView KindExplainPartText;
extern const QStringView KindExplainThresholdText;
extern const QStringView KindExplainThresholdNotApplyText;
extern const QStringView KindExplainReachedText;
extern const QStringView KindExplainPercentText;
extern const QStringView KindExplainFindingText;
extern const QStringView KindFindingContradictingText;
extern const QStringView KindFindingDatesText;
extern const QStringView KindFindingLeaveOutsideText;
extern const QStringView KindFindingLeavePartlyText;
extern const QStringView KindFindingOpenNotBegunText;
extern const QStringView KindBasisCaptionText;
// What the acts that the kinds rest on say, with their source, in the order of KindBasis.
extern const QStringView KindBasisTexts[16];

} // namespace Texts
