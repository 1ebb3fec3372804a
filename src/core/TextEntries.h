#pragma once

#include <QtGlobal>

/// Entries of the text table that code names; each comment quotes the entry's English text.
namespace kvr::entry {

/// "Jump to  record"
inline constexpr qsizetype kJumpToRecord = 0;
/// "No GEDCOM file available."
inline constexpr qsizetype kNoGedcomFile = 1;
/// "Analysis of the file"
inline constexpr qsizetype kAnalysisOfTheFile = 2;
/// "About"
inline constexpr qsizetype kAbout = 3;
/// "Version:"
inline constexpr qsizetype kVersionLabel = 4;
/// "Developer:"
inline constexpr qsizetype kDeveloperLabel = 5;
/// "The submitter details still have to be entere..."
inline constexpr qsizetype kSubmitterPlaceholder = 6;
/// "Surname, given name"
inline constexpr qsizetype kSampleName = 7;
/// "11 Sample Street"
inline constexpr qsizetype kSampleStreet = 8;
/// "12345 Sampletown"
inline constexpr qsizetype kSampleTown = 9;
/// "The specified character encoding is not allow..."
inline constexpr qsizetype kCharsetNotAllowed = 10;
/// "Reading file ..."
inline constexpr qsizetype kReadingFile = 11;
/// "<VAR1> empty lines were removed." (for more than one; one: kOneEmptyLineRemoved)
inline constexpr qsizetype kEmptyLinesRemoved = 12;
/// "Encoding not recognized."
inline constexpr qsizetype kEncodingNotRecognised = 13;
/// "Canceled by user."
inline constexpr qsizetype kCancelledByUser = 14;
/// "Save"
inline constexpr qsizetype kSave = 15;
/// "Don't Save"
inline constexpr qsizetype kDontSave = 16;
/// "The encoding of the GEDCOM file will be chang..."
inline constexpr qsizetype kEncodingBecomesUtf8 = 17;
/// "If you are not sure whether the importing pro..."
inline constexpr qsizetype kUtf8ImportHint = 18;
/// "Search"
inline constexpr qsizetype kSearch = 19;
/// "Next"
inline constexpr qsizetype kNext = 20;
/// "No search text given."
inline constexpr qsizetype kNoSearchText = 21;
/// "OK"
inline constexpr qsizetype kOk = 22;
/// "Abort"
inline constexpr qsizetype kAbort = 23;
/// "Cancel"
inline constexpr qsizetype kCancel = 24;
/// "Invalid search pattern"
inline constexpr qsizetype kInvalidSearchPattern = 25;
/// "The characters ( ) [ ] ^ $ . * + ? { } | \ ha..."
inline constexpr qsizetype kRegexSpecialCharacters = 26;
/// "Quit"
inline constexpr qsizetype kQuit = 27;
/// "The changed data has not been saved!"
inline constexpr qsizetype kChangesNotSaved = 28;
/// "If you still want to save the changed files,..."
inline constexpr qsizetype kChangesNotSavedHint = 29;
/// "Out of memory"
inline constexpr qsizetype kOutOfMemory = 30;
/// "This file was written because of an error in..."
inline constexpr qsizetype kReportWrittenAfterError = 42;
/// "Please send the data to the developer: <suppo..."
inline constexpr qsizetype kReportSendToSupport = 43;
/// "Date"
inline constexpr qsizetype kReportDate = 44;
/// "Time"
inline constexpr qsizetype kReportTime = 45;
/// "Operating system:"
inline constexpr qsizetype kReportOperatingSystem = 46;
/// "Kalvora, build version:"
inline constexpr qsizetype kReportBuildVersion = 47;
/// "The preferences file could not be opened for..."
inline constexpr qsizetype kPreferencesNotReadable = 53;
/// "The preferences file could not be opened for..."
inline constexpr qsizetype kPreferencesNotWritable = 54;
/// "Please enter a search text"
inline constexpr qsizetype kEnterSearchText = 55;
/// "Header"
inline constexpr qsizetype kHeader = 56;
/// "Matches"
inline constexpr qsizetype kMatches = 57;
/// "No matches"
inline constexpr qsizetype kNoMatches = 58;
/// "Analysis"
inline constexpr qsizetype kAnalysis = 59;
/// "Invalid regular expression."
inline constexpr qsizetype kInvalidRegularExpression = 60;
/// "<VAR1> lines were changed."
inline constexpr qsizetype kLinesChanged = 61;
/// "Analysis finished with <VAR1> notes."
inline constexpr qsizetype kAnalysisFinishedWithNotes = 62;
/// "Error"
inline constexpr qsizetype kSeverityError = 63;
/// "Header missing or not recognized"
inline constexpr qsizetype kHeaderMissing = 64;
/// "Analysis canceled. Header missing or not reco..."
inline constexpr qsizetype kAnalysisCancelledNoHeader = 65;
/// "Note"
inline constexpr qsizetype kSeverityNote = 66;
/// "Line"
inline constexpr qsizetype kLine = 67;
/// "corrected"
inline constexpr qsizetype kCorrected = 68;
/// "Copy the table data to the clipboard"
inline constexpr qsizetype kCopyTableToClipboard = 69;
/// "Check"
inline constexpr qsizetype kColumnCheck = 70;
/// "Result"
inline constexpr qsizetype kColumnResult = 71;
/// "Comment"
inline constexpr qsizetype kColumnComment = 72;
/// "Jump to line"
inline constexpr qsizetype kJumpToLine = 73;
/// "Correct date"
inline constexpr qsizetype kRepairDate = 74;
/// "Correct all dates"
inline constexpr qsizetype kRepairAllDates = 75;
/// "Changing all invalid dates!"
inline constexpr qsizetype kRepairAllDatesWarning = 76;
/// "All lines with dates that do not conform to the GEDCOM standard will be changed. This r..."
inline constexpr qsizetype kRepairAllDatesExplanation = 77;
/// "Correct"
inline constexpr qsizetype kCorrect = 78;
/// "Convert"
inline constexpr qsizetype kConvert = 79;
/// "Persons"
inline constexpr qsizetype kPersons = 80;
/// "Cancel analysis"
inline constexpr qsizetype kCancelAnalysis = 83;
/// "Continue analysis"
inline constexpr qsizetype kContinueAnalysis = 84;
/// "The analysis of the GEDCOM file has not finis..."
inline constexpr qsizetype kAnalysisNotFinished = 85;
/// "Click here or drag a folder here"
inline constexpr qsizetype kFolderFieldPlaceholder = 86;
/// "Counting files ..."
inline constexpr qsizetype kCountingFiles = 87;
/// "Convert <VAR1> files"
inline constexpr qsizetype kConvertFilesCount = 88;
/// "Choose"
inline constexpr qsizetype kChooseFolderButton = 89;
/// "Source folder"
inline constexpr qsizetype kSourceFolderTitle = 90;
/// "Folder does not exist"
inline constexpr qsizetype kFolderMissing = 91;
/// "Target folder"
inline constexpr qsizetype kTargetFolderTitle = 92;
/// "Choose the target folder"
inline constexpr qsizetype kChooseTargetFolder = 93;
/// "Overwrite"
inline constexpr qsizetype kOverwrite = 94;
/// "The existing files will be overwritten by the..."
inline constexpr qsizetype kOverwriteWarning = 95;
/// "If you want to keep the existing files, you s..."
inline constexpr qsizetype kOverwriteExplanation = 96;
/// "Files with ANSEL encoding are not converted!"
inline constexpr qsizetype kAnselNotConverted = 97;
/// "As requested, files with ANSEL encoding are s..."
inline constexpr qsizetype kAnselNotConvertedExplanation = 98;
/// "of"
inline constexpr qsizetype kWordOf = 99;
/// "*** Conversion finished ***"
inline constexpr qsizetype kConversionFinished = 100;
/// "No file saved"
inline constexpr qsizetype kNoFileSaved = 101;
/// "files saved"
inline constexpr qsizetype kFilesSaved = 112;
/// "File '<VAR1>' loaded"
inline constexpr qsizetype kFileLoaded = 113;
/// "File recognized as a GEDCOM file"
inline constexpr qsizetype kFileIsGedcom = 114;
/// "Encoding not specified. ANSI assumed and conv..."
inline constexpr qsizetype kNoCharAnsiAssumed = 115;
/// "Encoding not specified. File not processed, a..."
inline constexpr qsizetype kNoCharSkipped = 116;
/// "ANSEL encoding recognized ..."
inline constexpr qsizetype kAnselRecognised = 117;
/// "... and converted"
inline constexpr qsizetype kAnselConverted = 118;
/// "ANSEL encoding not processed"
inline constexpr qsizetype kAnselSkipped = 119;
/// "UNICODE encoding recognized and converted"
inline constexpr qsizetype kUnicodeConverted = 120;
/// "UTF-8 encoding recognized. No conversion need..."
inline constexpr qsizetype kUtf8Recognised = 121;
/// "ASCII encoding recognized and converted"
inline constexpr qsizetype kAsciiConverted = 122;
/// "ANSI encoding recognized and converted"
inline constexpr qsizetype kAnsiConverted = 123;
/// "WINDOWS encoding recognized as ANSI and conve..."
inline constexpr qsizetype kWindowsAsAnsi = 124;
/// "IBMPC encoding recognized as ANSI and convert..."
inline constexpr qsizetype kIbmPcAsAnsi = 125;
/// "Unknown encoding (<VAR1>). ANSI assumed and c..."
inline constexpr qsizetype kUnknownAnsiAssumed = 126;
/// "Unknown encoding. File not processed, as requ..."
inline constexpr qsizetype kUnknownSkipped = 127;
/// "File is not a GEDCOM file (line '0 HEAD' miss..."
inline constexpr qsizetype kNotAGedcomFile = 128;
/// "Target path '<VAR1>' could not be created."
inline constexpr qsizetype kTargetPathNotCreated = 129;
/// "File '<VAR1>' saved"
inline constexpr qsizetype kFileSaved = 130;
/// "All"
inline constexpr qsizetype kAll = 131;
/// "Given names"
inline constexpr qsizetype kGivenNames = 132;
/// "The picture for the descendants list could not be created."
inline constexpr qsizetype kDescendantsPictureFailed = 133;
/// "The picture for the surnames could not be created."
inline constexpr qsizetype kSurnamePictureFailed = 134;
/// "The picture for the given names could not be created."
inline constexpr qsizetype kGivenNamePictureFailed = 135;
/// "Person list"
inline constexpr qsizetype kPersonList = 136;
/// "Occupation:"
inline constexpr qsizetype kOccupationCaption = 137;
/// "in"
inline constexpr qsizetype kWordIn = 138;
/// "Partner:"
inline constexpr qsizetype kPartnersCaption = 139;
/// "Children:"
inline constexpr qsizetype kChildrenCaption = 140;
/// "Notes on person:"
inline constexpr qsizetype kNotesOnPerson = 141;
/// "Notes on birth:"
inline constexpr qsizetype kNotesOnBirth = 143;
/// "Notes on baptism:"
inline constexpr qsizetype kNotesOnBaptism = 144;
/// "Notes on death:"
inline constexpr qsizetype kNotesOnDeath = 145;
/// "Notes on burial:"
inline constexpr qsizetype kNotesOnBurial = 146;
/// "Father not given"
inline constexpr qsizetype kFatherNotGiven = 147;
/// "Mother not given"
inline constexpr qsizetype kMotherNotGiven = 148;
/// "In the LOCATION_RECORD the tag <VAR1> may appear only once."
inline constexpr qsizetype kLocationTagRepeated = 149;
/// "In the LOCATION_RECORD, NAME is required."
inline constexpr qsizetype kLocationNameMissing = 150;
/// "Under _AIDN the tag TYPE is mandatory."
inline constexpr qsizetype kAidnTypeRequired = 151;
/// "Under _AIDN the tag DATE may appear only once."
inline constexpr qsizetype kAidnDateRepeated = 152;
/// "Under _AIDN the tag TYPE may appear only once."
inline constexpr qsizetype kAidnTypeRepeated = 153;
/// "Under _DMGD the tag DATE may appear only once."
inline constexpr qsizetype kDemographicDateRepeated = 154;
/// "Under _DMGD the tag TYPE may appear only once."
inline constexpr qsizetype kDemographicTypeRepeated = 155;
/// "In the ASSOCIATION_STRUCTURE, RELA is allowed only once."
inline constexpr qsizetype kAssociationRelationRepeated = 157;
/// "In the ASSOCIATION_STRUCTURE the tag RELA is missing."
inline constexpr qsizetype kAssociationRelationMissing = 158;
/// "In the CHANGE_DATE, DATE is allowed only once."
inline constexpr qsizetype kChangeDateRepeated = 159;
/// "The value of <CHANGE_DATE> is invalid."
inline constexpr qsizetype kChangeDateInvalid = 160;
/// "In the CHANGE_DATE, TIME under DATE is allowed only once."
inline constexpr qsizetype kChangeTimeRepeated = 161;
/// "In the CHANGE_DATE, the value after TIME is invalid."
inline constexpr qsizetype kChangeTimeInvalid = 162;
/// "<CHANGE_DATE> (DATE) is missing."
inline constexpr qsizetype kChangeDateMissing = 163;
/// "The FAMC record is missing a closing @."
inline constexpr qsizetype kChildLinkUnclosed = 164;
/// "Under FAMC the tag PEDI may appear only once."
inline constexpr qsizetype kPedigreeRepeated = 165;
/// "The text after PEDI is invalid."
inline constexpr qsizetype kPedigreeInvalid = 166;
/// "Under FAMC the tag STAT may appear only once."
inline constexpr qsizetype kChildLinkStatusRepeated = 167;
/// "The text given after AGE is invalid."
inline constexpr qsizetype kAgeValueInvalid = 168;
/// "In the <EVENT_DETAIL>, TYPE is allowed only once."
inline constexpr qsizetype kEventTypeRepeated = 169;
/// "In the <EVENT_DETAIL>, DATE is allowed only once."
inline constexpr qsizetype kEventDateRepeated = 170;
/// "Under NAME the tag <VAR1> may appear only once."
inline constexpr qsizetype kLocNameTagRepeated = 171;
/// "Under TYPE the tag DATE may appear only once."
inline constexpr qsizetype kLocTypeDateRepeated = 172;
/// "Under _POST the tag DATE may appear only once."
inline constexpr qsizetype kLocPostalDateRepeated = 174;
/// "In the <EVENT_DETAIL>, AGNC is allowed only once."
inline constexpr qsizetype kEventAgencyRepeated = 175;
/// "In the <EVENT_DETAIL>, RELI is allowed only once."
inline constexpr qsizetype kEventReligionRepeated = 176;
/// "In the <EVENT_DETAIL>, CAUS is allowed only once."
inline constexpr qsizetype kEventCauseRepeated = 177;
/// "In the <EVENT_DETAIL>, RESN is allowed only once."
inline constexpr qsizetype kEventRestrictionRepeated = 178;
/// "The text after RESN is invalid."
inline constexpr qsizetype kRestrictionInvalid = 179;
/// "In the <INDIVIDUAL_EVENT_DETAIL>, AGE is allowed only once."
inline constexpr qsizetype kEventDetailAgeRepeated = 180;
/// "The tag '<VAR1>' is not allowed at this position."
inline constexpr qsizetype kTagNotAllowedHere = 181;
/// "No text is allowed after the tag RESI."
inline constexpr qsizetype kNoTextAfterResi = 182;
/// "In the <FAM_RECORD>, RESN is allowed only once."
inline constexpr qsizetype kFamRestrictionRepeated = 183;
/// "Show all"
inline constexpr qsizetype kShowAll = 184;
/// "In the <FAM_RECORD>, HUSB is allowed only once."
inline constexpr qsizetype kHusbandRepeated = 185;
/// "The reference to the husband is missing a closing @."
inline constexpr qsizetype kHusbandUnclosed = 186;
/// "In the <FAM_RECORD>, WIFE is allowed only once."
inline constexpr qsizetype kWifeRepeated = 187;
/// "The reference to the wife is missing a closing @."
inline constexpr qsizetype kWifeUnclosed = 188;
/// "In the <FAM_RECORD>, NCHI is allowed only once."
inline constexpr qsizetype kChildCountRepeated = 190;
/// "The reference to the SUBMISSION_RECORD is missing a closing @."
inline constexpr qsizetype kSubmissionUnclosed = 191;
/// "In the <FAM_RECORD>, TYPE under REFN is allowed only once."
inline constexpr qsizetype kFamReferenceTypeRepeated = 192;
/// "In the <FAM_RECORD>, RIN is allowed only once."
inline constexpr qsizetype kFamRinRepeated = 193;
/// "In the <FAM_RECORD>, CHAN is allowed only once."
inline constexpr qsizetype kFamChangeRepeated = 194;
/// "The tag '<VAR1>' is not allowed in GEDCOM 5.5.1."
inline constexpr qsizetype kTagNotAllowedIn551 = 195;
/// "Kalvora"
inline constexpr qsizetype kProgramName = 196;
/// "In the INDIVIDUAL_EVENT_STRUCTURE the tag AGE is allowed only once."
inline constexpr qsizetype kEventStructureAgeRepeated = 197;
/// "Only a Y is allowed after the tag '<VAR1>'."
inline constexpr qsizetype kOnlyYAfterTag = 198;
/// "Settings"
inline constexpr qsizetype kSettingsTitle = 199;
/// "No further text is allowed after the tag '<VA..."
inline constexpr qsizetype kNoTextAfterTag = 201;
/// "Colors"
inline constexpr qsizetype kColours = 202;
/// "Invalid value after ADOP."
inline constexpr qsizetype kAdoptionInvalid = 204;
/// "Record"
inline constexpr qsizetype kColourListType = 205;
/// "Color set"
inline constexpr qsizetype kColourListShades = 206;
/// "Use regular expressions"
inline constexpr qsizetype kUseRegularExpressions = 207;
/// "The text after SEX is invalid."
inline constexpr qsizetype kSexInvalid = 208;
/// "Find:"
inline constexpr qsizetype kFindCaption = 209;
/// "The reference to '<VAR1>' is missing a closing @."
inline constexpr qsizetype kReferenceUnclosed = 210;
/// "In the <INDIVIDUAL_RECORD>, '<VAR1>' is allowed only once."
inline constexpr qsizetype kIndiTagRepeated = 211;
/// "In the <INDIVIDUAL_RECORD>, TYPE under REFN is allowed only once."
inline constexpr qsizetype kIndiReferenceTypeRepeated = 212;
/// "In the LDS_INDIVIDUAL_ORDINANCE no further te..."
inline constexpr qsizetype kNoTextAfterOrdinanceTag = 213;
/// "Under '<VAR1>' in the LDS_INDIVIDUAL_ORDINANCE, DATE is allowed only once."
inline constexpr qsizetype kOrdinanceDateRepeated = 214;
/// "Under '<VAR1>' in the LDS_INDIVIDUAL_ORDINANCE, TEMP is allowed only once."
inline constexpr qsizetype kOrdinanceTempleRepeated = 215;
/// "Under '<VAR1>' in the LDS_INDIVIDUAL_ORDINANCE, PLAC is allowed only once."
inline constexpr qsizetype kOrdinancePlaceRepeated = 216;
/// "Under '<VAR1>' in the LDS_INDIVIDUAL_ORDINANCE, STAT is allowed only once."
inline constexpr qsizetype kOrdinanceStatusRepeated = 217;
/// "Replace:"
inline constexpr qsizetype kReplaceCaption = 220;
/// "Replace all"
inline constexpr qsizetype kReplaceAll = 221;
/// "RegEx"
inline constexpr qsizetype kRegExBadge = 222;
/// "Search"
inline constexpr qsizetype kSearchWindowTitle = 223;
/// "Character encoding:"
inline constexpr qsizetype kCaptionCharset = 228;
/// "Submission (SUBN):"
inline constexpr qsizetype kCaptionSubmission = 229;
/// "Submitter (SUBM):"
inline constexpr qsizetype kCaptionSubmitter = 230;
/// "Under SLGC in the LDS_INDIVIDUAL_ORDINANCE, FAMC is allowed only once."
inline constexpr qsizetype kOrdinanceFamilyRepeated = 231;
/// "The FAMC reference in the LDS_INDIVIDUAL_ORDINANCE is missing a closing @."
inline constexpr qsizetype kOrdinanceFamilyUnclosed = 232;
/// "Language (LANG):"
inline constexpr qsizetype kCaptionLanguage = 233;
/// "Under SLGC/<VAR1> in the LDS_INDIVIDUAL_ORDINANCE, DATE is allowed only once."
inline constexpr qsizetype kOrdinanceStatusDateRepeated = 234;
/// "Under SLGC/<VAR1> in the LDS_INDIVIDUAL_ORDINANCE under SLGC, FAMC is required."
inline constexpr qsizetype kOrdinanceFamilyRequired = 236;
/// "In the PERSONAL_NAME_STRUCTURE, '<VAR1>' is allowed only once."
inline constexpr qsizetype kNameTagRepeated = 237;
/// "In the PLACE_STRUCTURE, '<VAR1>' is allowed only once."
inline constexpr qsizetype kPlaceTagRepeated = 238;
/// "In the <ADDRESS_STRUCTURE>, '<VAR1>' is allowed only three times."
inline constexpr qsizetype kAddressTagMoreThanThrice = 239;
/// "In the REPOSITORY_RECORD the tag '<VAR1>' is allowed only once."
inline constexpr qsizetype kRepositoryTagRepeated = 240;
/// "The OBJE record is missing a closing @."
inline constexpr qsizetype kObjeReferenceUnclosed = 241;
/// "In the MULTIMEDIA_LINK, FORM is allowed only once."
inline constexpr qsizetype kLinkFormRepeated = 243;
/// "Record <VAR1> is not used."
inline constexpr qsizetype kRecordNotUsed = 244;
/// "<AUTOMATED_RECORD_ID> (RIN) may appear only once."
inline constexpr qsizetype kAutomatedIdRepeated = 245;
/// "The NOTE record is missing a closing @."
inline constexpr qsizetype kNoteReferenceUnclosed = 246;
/// "In the <NOTE_RECORD>, CHAN is allowed only once."
inline constexpr qsizetype kNoteChangeRepeated = 247;
/// "For the tag FONE in the <PERSONAL_NAME_STRUCTURE>, TYPE is allowed only once."
inline constexpr qsizetype kNamePhoneticTypeRepeated = 248;
/// "For the tag ROMN in the <PERSONAL_NAME_STRUCTURE>, TYPE is allowed only once."
inline constexpr qsizetype kNameRomanisedTypeRepeated = 249;
/// "In the <PLACE_STRUCTURE>, TYPE under FONE is allowed only once."
inline constexpr qsizetype kPlacePhoneticTypeRepeated = 250;
/// "In the <PLACE_STRUCTURE>, TYPE under ROMN is allowed only once."
inline constexpr qsizetype kPlaceRomanisedTypeRepeated = 251;
/// "In the <ADDRESS_STRUCTURE>, <VAR1> is allowed only once."
inline constexpr qsizetype kAddressTagRepeated = 252;
/// "The SOUR record is missing a closing @."
inline constexpr qsizetype kSourceReferenceUnclosed = 253;
/// "<VAR1> is allowed only once in the SOURCE_CITATION."
inline constexpr qsizetype kCitationTagRepeated = 254;
/// "QUAY is allowed only once in the SOURCE_DESCRIPTION."
inline constexpr qsizetype kQualityRepeated = 255;
/// "In the SOURCE_RECORD no further text is allow..."
inline constexpr qsizetype kNoTextAfterSourceData = 256;
/// "GEDCOM (GEDC):"
inline constexpr qsizetype kCaptionGedcom = 257;
/// "In the SOURCE_RECORD under EVEN, DATE is allowed only once."
inline constexpr qsizetype kSourceEventDateRepeated = 258;
/// "In the SOURCE_RECORD under EVEN, PLAC is allowed only once."
inline constexpr qsizetype kSourceEventPlaceRepeated = 259;
/// "In the SOURCE_RECORD under DATA, AGNC is allowed only once."
inline constexpr qsizetype kSourceAgencyRepeated = 260;
/// "In the SOURCE_RECORD, <VAR1> is allowed only once."
inline constexpr qsizetype kSourceTagRepeated = 261;
/// "In the SOURCE_RECORD, TYPE under REFN is allowed only once."
inline constexpr qsizetype kSourceReferenceTypeRepeated = 262;
/// "The REPO record is missing a closing @."
inline constexpr qsizetype kRepositoryReferenceUnclosed = 263;
/// "Apart from the reference to a record, no text..."
inline constexpr qsizetype kNoTextAfterRepo = 264;
/// "In the SOURCE_REPOSITORY_CITATION, MEDI is allowed only once."
inline constexpr qsizetype kMediumRepeated = 265;
/// "The FAMS record is missing a closing @."
inline constexpr qsizetype kSpouseLinkUnclosed = 266;
/// "In the SUBMISSION_RECORD, <VAR1> is allowed only once."
inline constexpr qsizetype kSubmissionTagRepeated = 267;
/// "In the SUBMITTER_RECORD, <VAR1> is allowed only once."
inline constexpr qsizetype kSubmitterTagRepeated = 268;
/// "Under _LOC in the _LOC_RECORD the tag TYPE may appear only once."
inline constexpr qsizetype kLocLinkTypeRepeated = 269;
/// "Under _LOC in the _LOC_RECORD the tag DATE may appear only once."
inline constexpr qsizetype kLocLinkDateRepeated = 270;
/// "Under _LOC in the _LOC_RECORD the tag TYPE is mandatory."
inline constexpr qsizetype kLocLinkTypeRequired = 271;
/// "For FILE in the <MULTIMEDIA_LINK> the FORM value is missing."
inline constexpr qsizetype kLinkFormMissing = 272;
/// "In the <MULTIMEDIA_LINK> the value 'FILE' is missing."
inline constexpr qsizetype kLinkFileMissing = 273;
/// "In the <MULTIMEDIA_FORMAT> the value 'FORM' is missing."
inline constexpr qsizetype kFormatFormMissing = 274;
/// "In the <MULTIMEDIA_RECORD> the value 'FILE' is missing."
inline constexpr qsizetype kMultimediaFileMissing = 275;
/// "In the <PERSONAL_NAME_STRUCTURE> the TYPE for the tag FONE is missing."
inline constexpr qsizetype kNamePhoneticTypeMissing = 276;
/// "In the <PERSONAL_NAME_STRUCTURE> the TYPE for the tag ROMN is missing."
inline constexpr qsizetype kNameRomanisedTypeMissing = 277;
/// "In the <PLACE_STRUCTURE> the TYPE for the tag FONE is missing."
inline constexpr qsizetype kPlacePhoneticTypeMissing = 278;
/// "In the <PLACE_STRUCTURE> the TYPE for the tag ROMN is missing."
inline constexpr qsizetype kPlaceRomanisedTypeMissing = 279;
/// "In the <PLACE_STRUCTURE> the LATI for the tag MAP is missing."
inline constexpr qsizetype kPlaceLatitudeMissing = 280;
/// "In the <PLACE_STRUCTURE> the LONG for the tag MAP is missing."
inline constexpr qsizetype kPlaceLongitudeMissing = 281;
/// "Record '<VAR1>' does not exist."
inline constexpr qsizetype kRecordDoesNotExist = 282;
/// "In the <REPOSITORY_RECORD> the <NAME_OF_REPOSITORY> (NAME) is missing."
inline constexpr qsizetype kRepositoryNameMissing = 283;
/// "In the <SUBMITTER_RECORD> the <SUBMITTER_NAME> (NAME) is missing."
inline constexpr qsizetype kSubmitterNameMissing = 284;
/// "In the <LOCATION_RECORD> the LATI for the tag MAP is missing."
inline constexpr qsizetype kLocationLatitudeMissing = 285;
/// "In the <LOCATION_RECORD> the LONG for the tag MAP is missing."
inline constexpr qsizetype kLocationLongitudeMissing = 286;
/// "Under _DMGD the tag TYPE is mandatory."
inline constexpr qsizetype kDemographicTypeRequired = 287;
/// "Custom tag"
inline constexpr qsizetype kCustomTag = 288;
/// "Missing reference"
inline constexpr qsizetype kMissingReference = 289;
/// "Invalid reference"
inline constexpr qsizetype kInvalidReference = 290;
/// "Header (HEAD)"
inline constexpr qsizetype kHeaderRecordTitle = 297;
/// "End of file (TRLR)"
inline constexpr qsizetype kTrailerTitle = 299;
/// "Exporting program (SOUR):"
inline constexpr qsizetype kCaptionExportingProgram = 301;
/// "End of file missing"
inline constexpr qsizetype kTrailerMissing = 302;
/// "Analysis canceled"
inline constexpr qsizetype kAnalysisCancelled = 305;
/// "Character encoding (CHAR)"
inline constexpr qsizetype kCharacterEncodingTitle = 308;
/// "Note (NOTE):"
inline constexpr qsizetype kCaptionNote = 311;
/// "Character encoding ANSI recognized. This enco..."
inline constexpr qsizetype kEncodingAnsiNotAllowed = 314;
/// "Invalid character encoding (<VAR1>)"
inline constexpr qsizetype kEncodingInvalid = 315;
/// "Program name (SOUR)"
inline constexpr qsizetype kProgramNameTitle = 320;
/// "The exporting program is not given"
inline constexpr qsizetype kExportingProgramMissing = 322;
/// "Submitter (SUBM)"
inline constexpr qsizetype kSubmitterTitle = 323;
/// "The submitter record is not given"
inline constexpr qsizetype kSubmitterRecordMissing = 325;
/// "In the header record no substructure is provided for <COPYRIGHT_SOURCE_DATA>"
inline constexpr qsizetype kCopyrightNoSubstructure = 326;
/// "BINARY_OBJECT (BLOB) is missing."
inline constexpr qsizetype kBlobMissing = 327;
/// "In the MULTIMEDIA_RECORD, FORM is allowed only once."
inline constexpr qsizetype kMultimediaFormRepeated = 328;
/// "In the MULTIMEDIA_RECORD, BLOB is allowed only once."
inline constexpr qsizetype kBlobRepeated = 329;
/// "In the MULTIMEDIA_RECORD, OBJE is allowed only once."
inline constexpr qsizetype kMultimediaObjeRepeated = 330;
/// "In the ASSOCIATION_STRUCTURE the RECORD_TYPE (TYPE) is allowed only once."
inline constexpr qsizetype kAssociationTypeRepeated = 332;
/// "In the ASSOCIATION_STRUCTURE the RECORD_TYPE (TYPE) is mandatory."
inline constexpr qsizetype kAssociationTypeMissing = 333;
/// "File (FILE):"
inline constexpr qsizetype kCaptionFile = 336;
/// "References must be enclosed in @ characters."
inline constexpr qsizetype kReferenceNotEnclosed = 337;
/// "References must begin with an @ character."
inline constexpr qsizetype kReferenceWithoutOpeningAt = 338;
/// "References must end with an @ character."
inline constexpr qsizetype kReferenceWithoutClosingAt = 339;
/// "Destination (DEST):"
inline constexpr qsizetype kCaptionDestination = 341;
/// "Copyright (COPR):"
inline constexpr qsizetype kCaptionCopyright = 342;
/// "Date/time:"
inline constexpr qsizetype kCaptionDateTime = 343;
/// "Place (PLAC):"
inline constexpr qsizetype kCaptionPlace = 344;
/// "More functions are available with the right mouse button."
inline constexpr qsizetype kRightClickHint = 345;
/// "Analysis running"
inline constexpr qsizetype kAnalysisRunning = 350;
/// "@ error"
inline constexpr qsizetype kAtError = 355;
/// "@ character in user data not doubled"
inline constexpr qsizetype kAtNotDoubled = 356;
/// "Level error"
inline constexpr qsizetype kLevelError = 357;
/// "The level number increases by more than 1."
inline constexpr qsizetype kLevelJump = 358;
/// "Child reference to <VAR1> in INDI record <VAR2> not found."
inline constexpr qsizetype kIndiChildReferenceNotFound = 363;
/// "Parent reference to <VAR1> in INDI record <VAR2> not found."
inline constexpr qsizetype kIndiParentReferenceNotFound = 364;
/// "Child reference to <VAR1> in FAM record <VAR2> not found."
inline constexpr qsizetype kFamChildReferenceNotFound = 365;
/// "Error in NOTE record "
inline constexpr qsizetype kErrorInNoteRecord = 366;
/// "Error in SUBM record"
inline constexpr qsizetype kErrorInSubmRecord = 367;
/// "Error in _LOC record"
inline constexpr qsizetype kErrorInLocRecord = 368;
/// "Error in SUBN record"
inline constexpr qsizetype kErrorInSubnRecord = 369;
/// "Error in SOUR record"
inline constexpr qsizetype kErrorInSourRecord = 370;
/// "Error in REPO record"
inline constexpr qsizetype kErrorInRepoRecord = 371;
/// "Error in OBJE record"
inline constexpr qsizetype kErrorInObjeRecord = 372;
/// "Error in INDI record"
inline constexpr qsizetype kErrorInIndiRecord = 373;
/// "Error in FAM record"
inline constexpr qsizetype kErrorInFamRecord = 374;
/// "Columns can be sorted by clicking on the column title."
inline constexpr qsizetype kSortByColumnHint = 375;
/// "Custom tags are allowed in GEDCOM and begin w..."
inline constexpr qsizetype kCustomTagsHint = 376;
/// "In the LDS_SPOUSE_SEALING no further text is allowed after the tag '<VAR1>'."
inline constexpr qsizetype kSealingNoTextAfterTag = 377;
/// "Under '<VAR1>' in the LDS_SPOUSE_SEALING, DATE is allowed only once."
inline constexpr qsizetype kSealingDateRepeated = 378;
/// "Under '<VAR1>' in the LDS_SPOUSE_SEALING, TEMP is allowed only once."
inline constexpr qsizetype kSealingTempleRepeated = 379;
/// "Under '<VAR1>' in the LDS_SPOUSE_SEALING, PLAC is allowed only once."
inline constexpr qsizetype kSealingPlaceRepeated = 380;
/// "Under '<VAR1>' in the LDS_SPOUSE_SEALING, STAT is allowed only once."
inline constexpr qsizetype kSealingStatusRepeated = 381;
/// "Under SLGS/<VAR1> in the LDS_SPOUSE_SEALING, DATE is allowed only once."
inline constexpr qsizetype kSealingStatusDateRepeated = 382;
/// "Under SLGS/<VAR1> in the LDS_SPOUSE_SEALING, DATE is required."
inline constexpr qsizetype kSealingStatusDateRequired = 383;
/// "Notes"
inline constexpr qsizetype kNotes = 385;
/// "Help"
inline constexpr qsizetype kHelp = 386;
/// "Kalvora - Header information"
inline constexpr qsizetype kHeaderInfoTitle = 387;
/// "About ..."
inline constexpr qsizetype kAboutMenu = 388;
/// "My thanks go to N. N."
inline constexpr qsizetype kAboutThanks = 389;
/// "He kindly allowed me<CR>to use texts from his..."
inline constexpr qsizetype kAboutThanksReason = 390;
/// "Character encoding not recognized"
inline constexpr qsizetype kCharsetNotRecognised = 391;
/// "Please choose the correct character encoding from the following list."
inline constexpr qsizetype kChooseCharset = 392;
/// "UTF-8 conversion"
inline constexpr qsizetype kConvertTitle = 393;
/// "Source path:"
inline constexpr qsizetype kSourcePathLabel = 394;
/// "Target path:"
inline constexpr qsizetype kTargetPathLabel = 395;
/// "Only include files with the extension '.ged'"
inline constexpr qsizetype kOnlyGedFiles = 396;
/// "Skip files with ANSEL encoding"
inline constexpr qsizetype kSkipAnselFiles = 397;
/// "Add a note about the conversion to the GEDCOM..."
inline constexpr qsizetype kConversionNoteOption = 398;
/// "Extend file names of converted files with '_U..."
inline constexpr qsizetype kUtf8SuffixOption = 399;
/// "Include subfolders"
inline constexpr qsizetype kIncludeSubfolders = 400;
/// "Convert files"
inline constexpr qsizetype kConvertFiles = 401;
/// "For an unknown encoding:"
inline constexpr qsizetype kUnknownEncodingLabel = 402;
/// "Use 'ISO Latin 1' (ANSI)"
inline constexpr qsizetype kUseLatin1 = 403;
/// "Skip"
inline constexpr qsizetype kSkipFile = 404;
/// "Log"
inline constexpr qsizetype kProtocolLabel = 405;
/// "File"
inline constexpr qsizetype kMenuFile = 407;
/// "Edit"
inline constexpr qsizetype kMenuEdit = 408;
/// "Open"
inline constexpr qsizetype kMenuOpen = 409;
/// "Save"
inline constexpr qsizetype kMenuSave = 410;
/// "Save As"
inline constexpr qsizetype kMenuSaveAs = 411;
/// "Quit"
inline constexpr qsizetype kMenuQuit = 412;
/// "Find Next"
inline constexpr qsizetype kMenuFindNext = 413;
/// "Cut"
inline constexpr qsizetype kMenuCut = 414;
/// "Copy"
inline constexpr qsizetype kMenuCopy = 415;
/// "Paste"
inline constexpr qsizetype kMenuPaste = 416;
/// "Delete"
inline constexpr qsizetype kMenuDelete = 417;
/// "Select All"
inline constexpr qsizetype kMenuSelectAll = 418;
/// "Press ESC to cancel"
inline constexpr qsizetype kPressEscToCancel = 419;
/// "Drag a GEDCOM file into this window.  Alterna..."
inline constexpr qsizetype kWelcomeDropHint = 420;
/// "Language"
inline constexpr qsizetype kMenuLanguage = 421;
/// "Under <VAR1> FAMC may appear only once."
inline constexpr qsizetype kFamcRepeatedUnderTag = 422;
/// "Information about the current file"
inline constexpr qsizetype kToolTipFileInformation = 424;
/// "Analysis of the GEDCOM file."
inline constexpr qsizetype kToolTipAnalysis = 425;
/// "Conversion of several GEDCOM files."
inline constexpr qsizetype kToolTipConversion = 426;
/// "Show a list of all names."
inline constexpr qsizetype kToolTipPersonList = 427;
/// "Search and replace."
inline constexpr qsizetype kToolTipSearch = 428;
/// "Analysis according to GEDCOM standard 5.5 (pu..."
inline constexpr qsizetype kToolTipGedcom55 = 429;
/// "GEDCOM 5.5.1 (of November 2019) is the latest..."
inline constexpr qsizetype kToolTipGedcom551 = 430;
/// "The character encoding UTF-8 was only introduced as an allowed encoding with GEDCOM sta..."
inline constexpr qsizetype kUtf8Before551 = 431;
/// "The GEDCOM file was not created according to GEDCOM 5.5.1!"
inline constexpr qsizetype kFileNotGedcom551 = 432;
/// "The family record is used to record religious..."
inline constexpr qsizetype kToolTipFamilyRecord = 433;
/// "The individual record (INDIVIDUAL_RECORD) is ..."
inline constexpr qsizetype kToolTipIndividualRecord = 434;
/// "A reference to a multimedia file has been add..."
inline constexpr qsizetype kToolTipMultimediaRecord = 435;
/// "Note records hold notes that may be of any le..."
inline constexpr qsizetype kToolTipNoteRecord = 436;
/// "The source repository citation (SOURCE_REPOSI..."
inline constexpr qsizetype kToolTipRepositoryRecord = 437;
/// "Source records are used to provide a bibliogr..."
inline constexpr qsizetype kToolTipSourceRecord = 438;
/// "The submitter record (SUBMITTER_RECORD) ident..."
inline constexpr qsizetype kToolTipSubmitterRecord = 439;
/// "The sending system uses a 'submission record'..."
inline constexpr qsizetype kToolTipSubmissionRecord = 440;
/// "_LOC records are not part of the GEDCOM stand..."
inline constexpr qsizetype kToolTipLocationRecord = 441;
/// "[ ANSEL | UTF-8 | UNICODE | ASCII ] (Characte..."
inline constexpr qsizetype kToolTipCharset = 442;
/// "(Receiving system name) The name of the syste..."
inline constexpr qsizetype kToolTipDestination = 443;
/// "The submitter record (SUBMITTER_RECORD) ident..."
inline constexpr qsizetype kToolTipSubmitter = 444;
/// "The sending system uses a 'submission record'..."
inline constexpr qsizetype kToolTipSubmission = 445;
/// "(File name) The name of the GEDCOM file. If t..."
inline constexpr qsizetype kToolTipFile = 446;
/// "(Transmission date) The date on which this fi..."
inline constexpr qsizetype kToolTipDate = 447;
/// "(Approved system ID) A system-identifying nam..."
inline constexpr qsizetype kToolTipSource = 448;
/// "(Copyright, GEDCOM file) A statement needed t..."
inline constexpr qsizetype kToolTipCopyright = 449;
/// "Version number of the GEDCOM standard used."
inline constexpr qsizetype kToolTipGedcomVersion = 450;
/// "(Language of the text) The human language in ..."
inline constexpr qsizetype kToolTipLanguage = 451;
/// "(Place hierarchy) This shows the jurisdiction..."
inline constexpr qsizetype kToolTipPlace = 452;
/// "(GEDCOM content description) A note that a us..."
inline constexpr qsizetype kToolTipHeaderNote = 453;
/// "Analysis finished with <VAR1> errors."
inline constexpr qsizetype kAnalysisFinishedWithErrors = 454;
/// "The address lines usually hold the addressee ..."
inline constexpr qsizetype kToolTipAddr = 455;
/// "(Continued text) An indicator that further da..."
inline constexpr qsizetype kToolTipCont = 456;
/// "(Address line 1) The first line of the addres..."
inline constexpr qsizetype kToolTipAdr1 = 457;
/// "(Address line 2) The second line of the addre..."
inline constexpr qsizetype kToolTipAdr2 = 458;
/// "(Address, city) The name of a city in the add..."
inline constexpr qsizetype kToolTipCity = 459;
/// "(Address, state) The name of the state in the..."
inline constexpr qsizetype kToolTipState = 460;
/// "(Address, postal code) The postal code as use..."
inline constexpr qsizetype kToolTipPost = 461;
/// "(Address, country) The name of the country of..."
inline constexpr qsizetype kToolTipCountry = 462;
/// "A telephone number."
inline constexpr qsizetype kToolTipPhone = 463;
/// "(Address line 3) The third line of the addres..."
inline constexpr qsizetype kToolTipAdr3 = 464;
/// "(Address, email) An address for electronic ma..."
inline constexpr qsizetype kToolTipEmail = 465;
/// "(Address, fax) A fax number to which a facsim..."
inline constexpr qsizetype kToolTipFax = 466;
/// "(Address, web page) The address of the web pa..."
inline constexpr qsizetype kToolTipWww = 467;
/// "The conversion from ANSEL to UTF-8 takes rela..."
inline constexpr qsizetype kToolTipSkipAnsel = 468;
/// "The note 'The character encoding of this GEDC..."
inline constexpr qsizetype kToolTipConversionNote = 469;
/// "The existing file name is extended with the s..."
inline constexpr qsizetype kToolTipUtf8Suffix = 470;
/// "In the HEADER_RECORD, '<VAR1>' is allowed only once."
inline constexpr qsizetype kHeaderTagRepeated = 472;
/// "Error in HEAD record"
inline constexpr qsizetype kErrorInHeadRecord = 473;
/// "In the HEADER_RECORD, '<VAR2>' under '<VAR1>' is allowed only once."
inline constexpr qsizetype kHeaderSubTagRepeated = 474;
/// "In the HEADER_RECORD, '<VAR2>' under '<VAR1>' is allowed only three times."
inline constexpr qsizetype kHeaderSubTagMoreThanThrice = 475;
/// "The GEDCOM version (VERS) is missing."
inline constexpr qsizetype kGedcomVersionMissing = 476;
/// "The GEDCOM form (FORM) is missing."
inline constexpr qsizetype kGedcomFormMissing = 477;
/// "In the header the PLACE_HIERARCHY (FORM) for PLAC is missing"
inline constexpr qsizetype kPlaceHierarchyMissing = 478;
/// "In the header the submitter (SUBM) is missing"
inline constexpr qsizetype kHeaderSubmitterMissing = 479;
/// "In the header the character encoding (CHAR) is missing"
inline constexpr qsizetype kHeaderCharsetMissing = 480;
/// "In the header the GEDCOM version and form (GEDC) are missing"
inline constexpr qsizetype kHeaderGedcMissing = 481;
/// "An unofficial GEDCOM version 5.5.5 was recognized. The check is carried out according t..."
inline constexpr qsizetype kUnofficialVersion555 = 482;
/// "Unsupported GEDCOM version. The check is carried out according to GEDCOM 5.5.1."
inline constexpr qsizetype kUnsupportedVersion = 483;
/// "For the tag <VAR1> the compass direction is missing."
inline constexpr qsizetype kCompassDirectionMissing = 488;
/// "Latitude values must not be greater than 90."
inline constexpr qsizetype kLatitudeTooLarge = 489;
/// "For the tag <VAR1> at most 6 decimal places are meaningful."
inline constexpr qsizetype kTooManyDecimals = 490;
/// "Longitude values must not be greater than 180."
inline constexpr qsizetype kLongitudeTooLarge = 491;
/// "The tag '<VAR1>' is not allowed in GEDCOM 5.5."
inline constexpr qsizetype kTagNotAllowedIn55 = 493;
/// "FORM MULTIMEDIA_FORMAT is missing"
inline constexpr qsizetype kMultimediaFormatMissing = 494;
/// "FILE MULTIMEDIA_FILE_REFERENCE is missing"
inline constexpr qsizetype kMultimediaFileReferenceMissing = 495;
/// "Error in record"
inline constexpr qsizetype kErrorInRecord = 496;
/// "Note on custom tags"
inline constexpr qsizetype kCustomTagsNote = 497;
/// "Note on extensions according to GEDCOM-L"
inline constexpr qsizetype kGedcomLNote = 498;
/// "GEDCOM-L is an association of developers of w..."
inline constexpr qsizetype kGedcomLInfo = 499;
/// "Remove all lines with custom tags according t..."
inline constexpr qsizetype kHideGedcomLTags = 500;
/// "Remove all lines with tag '<VAR1>'"
inline constexpr qsizetype kRemoveLinesWithTag = 501;
/// "Correct AGE value (if possible)"
inline constexpr qsizetype kRepairAge = 502;
/// "Correct all AGE values (if possible)"
inline constexpr qsizetype kRepairAllAges = 503;
/// "Changing all invalid age values!"
inline constexpr qsizetype kRepairAllAgesWarning = 504;
/// "All lines with age values that do not conform to the GEDCOM standard will be changed. T..."
inline constexpr qsizetype kRepairAllAgesExplanation = 505;
/// "Start analysis automatically"
inline constexpr qsizetype kAnalyseAutostart = 506;
/// "The analysis starts right after a GEDCOM file..."
inline constexpr qsizetype kToolTipAnalyseAutostart = 507;
/// "Value '<VAR1>' after MEDI is not allowed."
inline constexpr qsizetype kMediumInvalid = 508;
/// "Value '<VAR1>' after STAT (CHILD_LINKAGE_STATUS) is not allowed."
inline constexpr qsizetype kChildLinkStatusInvalid = 509;
/// "The character encoding does not match the value in HEAD.CHAR."
inline constexpr qsizetype kEncodingDiffersFromHeader = 510;
/// "The tag '<VAR1>' has no value and no substructure."
inline constexpr qsizetype kTagWithoutValueOrStructure = 511;
/// "The value of <DATE_VALUE> is invalid."
inline constexpr qsizetype kDateValueInvalid = 512;
/// "The value of <DATE_LDS_ORD> is invalid."
inline constexpr qsizetype kOrdinanceDateInvalid = 513;
/// "The value of <PUBLICATION_DATE> is invalid."
inline constexpr qsizetype kPublicationDateInvalid = 514;
/// "The value of <ENTRY_RECORDING_DATE> is invalid."
inline constexpr qsizetype kRecordingDateInvalid = 515;
/// "The value of <DATE_PERIOD> is invalid."
inline constexpr qsizetype kDatePeriodInvalid = 516;
/// "No data was given for the tag '<VAR1>'."
inline constexpr qsizetype kTagWithoutData = 517;
/// "Error handling"
inline constexpr qsizetype kReportErrorHandling = 518;
/// "Error in the routine"
inline constexpr qsizetype kReportErrorInRoutine = 519;
/// "Error message"
inline constexpr qsizetype kReportErrorMessage = 520;
/// "unknown error"
inline constexpr qsizetype kReportUnknownError = 521;
/// " at position <VAR1> in the error handling! Pl..."
inline constexpr qsizetype kReportFailurePosition = 522;
/// "The start of a new record contains a cross-reference ID that is not enclosed in @ chara..."
inline constexpr qsizetype kIdentifierNotEnclosed = 523;
/// "A cross-reference ID must not begin with @#."
inline constexpr qsizetype kIdentifierEscapeForm = 524;
/// "The characters '!' and ':' in the cross-reference ID are reserved for future extensions."
inline constexpr qsizetype kIdentifierReservedSign = 525;
/// "Consider extensions according to the GEDCOM-L..."
inline constexpr qsizetype kToolTipGedcomL = 526;
/// "GEDCOM lines must not begin with blanks."
inline constexpr qsizetype kLineBeginsWithBlanks = 527;
/// "The level number must be a number in the range 0-99."
inline constexpr qsizetype kLevelNumberInvalid = 528;
/// "Record ID occurs more than once"
inline constexpr qsizetype kRecordIdRepeated = 529;
/// "_LOC record"
inline constexpr qsizetype kLocRecordTitle = 530;
/// "_LOC records are defined by the GEDCOM-L adde..."
inline constexpr qsizetype kLocRecordsHint = 531;
/// "Under _STAT the tag <VAR1> may appear only once."
inline constexpr qsizetype kStatusTagRepeated = 532;
/// "In the LOCATION_RECORD, _GOVTYPE is allowed only once."
inline constexpr qsizetype kGovTypeRepeated = 533;
/// "HEAD record"
inline constexpr qsizetype kHeadRecord = 534;
/// "In the HEAD record only CONT and CONC are allowed under NOTE."
inline constexpr qsizetype kHeaderNoteOnlyContinuations = 535;
/// "In the <ADDRESS_STRUCTURE>, '<VAR1>' is only allowed if an ADDRESS_LINE (ADDR) is given."
inline constexpr qsizetype kContactWithoutAddress = 536;
/// "The value of _GODP may only contain a textual note about the godparent. For references..."
inline constexpr qsizetype kGodparentTextOnly = 537;
/// "The Byte Order Mark (BOM) is missing for the..."
inline constexpr qsizetype kUtf8BomMissing = 538;
/// "A TYPE value is mandatory for the tags FACT and IDNO."
inline constexpr qsizetype kTypeRequiredForFactAndIdno = 539;
/// "Only the parameter 'Y' is allowed for the tag _PRIM."
inline constexpr qsizetype kPrimaryOnlyY = 540;
/// "The call name must be part of NAME or GIVN."
inline constexpr qsizetype kCallNameNotInName = 541;
/// "In the <PLACE_STRUCTURE>, DATE under _POST is allowed only once."
inline constexpr qsizetype kPlacePostalDateRepeated = 542;
/// "In the <PLACE_STRUCTURE>, _MAIDENHEAD is allowed only once."
inline constexpr qsizetype kMaidenheadRepeated = 543;
/// "In the <PLACE_STRUCTURE>, _GOV is allowed only once."
inline constexpr qsizetype kGovRepeated = 544;
/// "In the <PLACE_STRUCTURE>, _LOC is allowed only once."
inline constexpr qsizetype kLocRepeated = 545;
/// "General error"
inline constexpr qsizetype kGeneralError = 546;
/// "The maximum pointer length of 22 characters w..."
inline constexpr qsizetype kPointerTooLong = 547;
/// "The value of HIERARCHICAL_RELATIONSHIP is invalid."
inline constexpr qsizetype kHierarchicalRelationshipInvalid = 548;
/// "The value of TYPE_OF_DEMOGRAPHICAL_DATA is invalid."
inline constexpr qsizetype kDemographicTypeInvalid = 549;
/// "Checksum of the _UID is wrong."
inline constexpr qsizetype kUidChecksumWrong = 550;
/// "The _UID is not 36 characters long."
inline constexpr qsizetype kUidLengthWrong = 551;
/// "Analysis finished without errors."
inline constexpr qsizetype kAnalysisFinishedNoErrors = 552;
/// "Kalvora cannot process folders."
inline constexpr qsizetype kFoldersNotProcessed = 553;
/// "The file extension is not '.ged'."
inline constexpr qsizetype kNotGedExtension = 554;
/// "Color level 0 only"
inline constexpr qsizetype kNurEbeneNull = 555;
/// "In the main window only GEDCOM lines of level..."
inline constexpr qsizetype kToolTipNurEbeneNull = 556;
/// "Colorful"
inline constexpr qsizetype kColourfulPreset = 557;
/// "Sets a colorful color set."
inline constexpr qsizetype kToolTipColourfulPreset = 558;
/// "Gray"
inline constexpr qsizetype kGreyPreset = 559;
/// "Sets a gray color set."
inline constexpr qsizetype kToolTipGreyPreset = 560;
/// "The tag <VAR1> allows no substructure."
inline constexpr qsizetype kTagAllowsNoSubstructure = 561;
/// "Reload"
inline constexpr qsizetype kMenuReload = 562;
/// "Update"
inline constexpr qsizetype kUpdate = 563;
/// "A newer language file exists."
inline constexpr qsizetype kNewerLanguageFile = 564;
/// "If you have not made any changes to the langu..."
inline constexpr qsizetype kUpdateLanguageFileHint = 565;
/// "The tag that defines the record is missing."
inline constexpr qsizetype kRecordTagMissing = 566;
/// "A GEDCOM line must not end with blanks."
inline constexpr qsizetype kLineEndsWithBlanks = 567;
/// "A GEDCOM value must not begin with blanks."
inline constexpr qsizetype kValueBeginsWithBlanks = 568;
/// "The APPROVED_SYSTEM_ID must not contain blanks."
inline constexpr qsizetype kSystemIdWithBlanks = 569;
/// "Remove blanks at the end of the line."
inline constexpr qsizetype kRemoveBlanks = 571;
/// "Remove invalid blanks at line ends everywhere."
inline constexpr qsizetype kRemoveBlanksEverywhere = 572;
/// "The GEDCOM line is longer than the allowed 255 characters."
inline constexpr qsizetype kLineTooLong = 574;
/// "A <SUBMITTER_TEXT> is mandatory after the tag..."
inline constexpr qsizetype kSubmitterTextMandatory = 575;
/// "A <VAR1> record without a substructure is not..."
inline constexpr qsizetype kRecordWithoutSubstructure = 576;
/// "The value of <NAME_TEXT> is empty."
inline constexpr qsizetype kNameTextEmpty = 577;
/// "The NAME value may contain at most two /."
inline constexpr qsizetype kNameTooManySlashes = 578;
/// "The tag '<VAR1>' contains invalid characters."
inline constexpr qsizetype kTagWithInvalidCharacters = 579;
/// "Parent reference to <VAR1> in FAM record <VAR2> not found."
inline constexpr qsizetype kFamParentReferenceNotFound = 580;
/// "In the <EVENT_DETAIL>, _WITN is allowed only once."
inline constexpr qsizetype kWitnessRepeated = 581;
/// "_GODP under <VAR1> is allowed only once."
inline constexpr qsizetype kGodparentRepeated = 582;
/// "In the MULTIMEDIA_LINK, <VAR1> is allowed only once."
inline constexpr qsizetype kLinkTagRepeated = 583;
/// "A _UID is only allowed at level 1."
inline constexpr qsizetype kUidOnlyLevelOne = 584;
/// "This function anonymizes the loaded GEDCOM file so that it can be passed on to third..."
inline constexpr qsizetype kAnonymiseDescription = 587;
/// "Options"
inline constexpr qsizetype kOptions = 588;
/// "Given names (NAME incl. NPFX, GIVN, NICK, SPFX, NSFX and _RUFNAME)"
inline constexpr qsizetype kAnonymiseGivenNames = 589;
/// "Surnames (NAME incl. SURN)"
inline constexpr qsizetype kAnonymiseSurnames = 590;
/// "Dates (DATE)"
inline constexpr qsizetype kAnonymiseDates = 591;
/// "Notes and every other free text (NOTE incl. CONT and CONC)"
inline constexpr qsizetype kAnonymiseNotes = 592;
/// "Occupation (OCCU)"
inline constexpr qsizetype kAnonymiseOccupation = 593;
/// "File names (OBJE.FILE, sound files too)"
inline constexpr qsizetype kAnonymiseFileNames = 594;
/// "After"
inline constexpr qsizetype kAfterYear = 595;
/// "Start"
inline constexpr qsizetype kStart = 596;
/// "Anonymize"
inline constexpr qsizetype kAnonymize = 597;
/// "File does not exist or cannot be accessed."
inline constexpr qsizetype kFileNotAccessible = 598;
/// "The line contains an invalid character (ASCII value: <VAR1>)."
inline constexpr qsizetype kInvalidControlCharacter = 601;
/// "The line contains an invalid tab character (ASCII value: 9)"
inline constexpr qsizetype kInvalidTabCharacter = 602;
/// "Encoding <VAR1> recognised and converted"
inline constexpr qsizetype kKeywordConverted = 603;
/// "Byte order mark UTF-8 recognised. No conversi..."
inline constexpr qsizetype kMarkUtf8Recognised = 604;
/// "Byte order mark UTF-16 recognised and convert..."
inline constexpr qsizetype kMarkUtf16Converted = 605;
/// "Encoding not given or unknown. Content recogn..."
inline constexpr qsizetype kContentUtf8Recognised = 606;
/// "Encoding of the file '<VAR1>' cannot be decid..."
inline constexpr qsizetype kUndecidedEncodingAssumed = 607;
/// "Encoding of the file '<VAR1>' cannot be decid..."
inline constexpr qsizetype kUndecidedEncodingSkipped = 608;
/// "File '<VAR1>' not read: <VAR2>"
inline constexpr qsizetype kFileNotRead = 609;
/// "File '<VAR1>' not saved: <VAR2>"
inline constexpr qsizetype kFileNotSaved = 610;
/// "File '<VAR1>' skipped: the file name cannot b..."
inline constexpr qsizetype kFileNameNotShown = 611;
/// "File '<VAR1>' not replaced: the copy read bac..."
inline constexpr qsizetype kCopyDiffers = 612;
/// "File '<VAR1>' is already UTF-8 and stays unch..."
inline constexpr qsizetype kAlreadyUtf8Unchanged = 613;
/// "No regular file: <VAR1>"
inline constexpr qsizetype kNoRegularFile = 614;
/// "The file is too large to convert: <VAR1>"
inline constexpr qsizetype kFileTooLargeToConvert = 615;
/// "The target folder does not exist: <VAR1>"
inline constexpr qsizetype kTargetFolderMissing = 616;
/// "The folder cannot be created (<VAR2>): <VAR1>"
inline constexpr qsizetype kFolderNotCreated = 617;
/// "No decoder for <VAR1>"
inline constexpr qsizetype kNoDecoder = 619;
/// "Folder '<VAR1>' skipped: <VAR2>"
inline constexpr qsizetype kFolderSkipped = 620;
/// "the folder name cannot be represented on this system"
inline constexpr qsizetype kFolderNameNotShown = 621;
/// "the folder cannot be listed (<VAR1>)"
inline constexpr qsizetype kFolderNotListed = 622;
/// "<VAR1> file(s) could not be converted. The protocol gives the reasons."
inline constexpr qsizetype kConversionFailures = 623;
/// "Analysis stopped: <VAR1> errors so far."
inline constexpr qsizetype kAnalysisStopped = 624;
/// "Stopped: <VAR1> errors, without <VAR2>"
inline constexpr qsizetype kAnalysisStoppedLeftOut = 625;
/// "Line <VAR1> could not be searched: the patte..."
inline constexpr qsizetype kLineNotSearched = 626;
/// "<VAR1> lines could not be searched, the first..."
inline constexpr qsizetype kLinesNotSearchedNotice = 627;
/// "No line was changed: line <VAR1> could not be ..."
inline constexpr qsizetype kNothingReplacedLineNotSearched = 628;
/// "<VAR1> lines not searched"
inline constexpr qsizetype kLinesNotSearched = 629;
/// "The operation could not be completed for lack..."
inline constexpr qsizetype kJobOutOfMemory = 630;
/// "Permission denied"
inline constexpr qsizetype kSystemNoPermission = 631;
/// "No space left on the disk"
inline constexpr qsizetype kSystemNoSpace = 632;
/// "No such file or folder"
inline constexpr qsizetype kSystemNotFound = 633;
/// "Is a folder"
inline constexpr qsizetype kSystemIsFolder = 634;
/// "The name is too long"
inline constexpr qsizetype kSystemNameTooLong = 635;
/// "The file system is read-only"
inline constexpr qsizetype kSystemReadOnly = 636;
/// "The file is too large"
inline constexpr qsizetype kSystemFileTooLarge = 637;
/// "Analysis stopped: <VAR1> notes so far."
inline constexpr qsizetype kAnalysisStoppedNotes = 638;
/// "Stopped: <VAR1> notes, without <VAR2>"
inline constexpr qsizetype kAnalysisStoppedNotesLeftOut = 639;
/// "Out of threads"
inline constexpr qsizetype kOutOfThreads = 640;
/// "The operation could not be completed because..."
inline constexpr qsizetype kJobOutOfThreads = 641;
/// "Kalvora cannot start for lack of memory: too..."
inline constexpr qsizetype kCannotStartOutOfMemory = 642;
/// "partial, searched up to line <VAR1>"
inline constexpr qsizetype kPartialUpToLine = 643;
/// "The search was given up: <VAR1> lines could n..."
inline constexpr qsizetype kShowAllGaveUp = 644;
/// "No line was changed: replace-all was cancelled."
inline constexpr qsizetype kNothingReplacedStopped = 645;
/// "No line was changed: the lines were changed w..."
inline constexpr qsizetype kNothingReplacedLinesChanged = 646;
/// "The search was stopped after line <VAR1>: t..."
inline constexpr qsizetype kShowAllStoppedNotice = 647;
/// "No line was changed: there was not enough me..."
inline constexpr qsizetype kNoLineChangedOutOfMemory = 648;
/// "Convert <VAR1> file"
inline constexpr qsizetype kConvertOneFileCount = 649;
/// "Nothing was anonymized: the lines were changed w..."
inline constexpr qsizetype kNothingAnonymisedLinesChanged = 650;
/// "Contacts and identifiers (EMAIL, PHON, FAX, WWW, _LINK, FSID)"
inline constexpr qsizetype kAnonymiseContacts = 651;
/// "The file has mixed line ends; in the copy every line ends with <VAR1>."
inline constexpr qsizetype kMixedLineEndsUnified = 652;
/// "1 empty line was removed."
inline constexpr qsizetype kOneEmptyLineRemoved = 653;
/// "A line cannot be emptied: a GEDCOM file has no empty lines. The line keeps its text."
inline constexpr qsizetype kEmptiedLineRefused = 654;
/// "Errors"
inline constexpr qsizetype kErrors = 655;
/// "Analysis finished with <VAR1> error."
inline constexpr qsizetype kAnalysisFinishedWithOneError = 656;
/// "Analysis finished with <VAR1> note."
inline constexpr qsizetype kAnalysisFinishedWithOneNote = 657;
/// "Analysis stopped: <VAR1> error so far."
inline constexpr qsizetype kAnalysisStoppedOneError = 658;
/// "Stopped: <VAR1> error, without <VAR2>"
inline constexpr qsizetype kAnalysisStoppedOneErrorLeftOut = 659;
/// "Analysis stopped: <VAR1> note so far."
inline constexpr qsizetype kAnalysisStoppedOneNote = 660;
/// "Stopped: <VAR1> note, without <VAR2>"
inline constexpr qsizetype kAnalysisStoppedOneNoteLeftOut = 661;
/// "<VAR1> line was changed."
inline constexpr qsizetype kOneLineChanged = 662;
/// "<VAR1> line not searched"
inline constexpr qsizetype kOneLineNotSearched = 663;
/// "Match"
inline constexpr qsizetype kMatch = 664;
/// "The date was not corrected: line <VAR1> no longer holds the date that the analysis found..."
inline constexpr qsizetype kDateNoLongerInLine = 665;
/// "The preferences could not be saved. The previous preferences are kept."
inline constexpr qsizetype kPreferencesNotSaved = 666;
/// "The age was not corrected: line <VAR1> no longer holds the AGE value that the analysis..."
inline constexpr qsizetype kAgeNoLongerInLine = 667;
/// "<VAR1> lines were not corrected: they were changed since the analysis and no longer..."
inline constexpr qsizetype kEditedLinesNotCorrected = 668;
/// "<VAR1> line was not corrected: it was changed since the analysis and no longer holds..."
inline constexpr qsizetype kEditedLineNotCorrected = 669;

} // namespace kvr::entry
