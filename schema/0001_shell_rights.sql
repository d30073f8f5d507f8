-- Sign-in, user types, the menu items that rights govern, and the grants.
CREATE TABLE Users (
    uid INTEGER NOT NULL PRIMARY KEY,
    uName VARCHAR(50) NOT NULL,
    pwd VARCHAR(255) NOT NULL,
    Type VARCHAR(10)
);
CREATE TABLE UserTypes (
    Typeid INTEGER NOT NULL PRIMARY KEY,
    Type VARCHAR(10) NOT NULL UNIQUE
);
CREATE TABLE menu (
    menuId INTEGER NOT NULL PRIMARY KEY,
    menuCaption VARCHAR(100) NOT NULL UNIQUE,
    menuname VARCHAR(50) NOT NULL
);
CREATE TABLE UserAccess (
    Type VARCHAR(10) NOT NULL,
    menuId INTEGER NOT NULL,
    PRIMARY KEY (Type, menuId)
);
CREATE INDEX ix_useraccess_menuid ON UserAccess (menuId);

INSERT INTO menu (menuId, menuCaption, menuname) VALUES (1, 'File - Change Date...', 'mnuFileCurrDate');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (2, 'File - School Information...', 'mnuSchoolinfo');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (3, 'File - Academic Year..', 'mnuAcademicYear');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (4, 'File - User Privileges', 'mnuUser');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (5, 'File - New User', 'mnuNewUser');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (6, 'File - Print Setup', 'mnuFilePrnSetup');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (7, 'Setup - Level', 'mnuLevel');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (8, 'Setup - Director of Study', 'mnuDS');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (9, 'Setup - Groups', 'mnuGroups');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (10, 'Setup - Class...', 'mnuSetupClass');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (11, 'Setup - Division...', 'mnuSetupDivsion');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (12, 'Setup - Class Division', 'mnuClassDivision');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (13, 'Setup - Subjects...', 'mnuSetupSubject');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (14, 'Setup - Class - Periods', 'mnuClassPeriod');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (15, 'Setup - Rooms', 'mnuSetupRooms');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (16, 'Setup - Class - Subjects...', 'mnuSetupClassSub');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (17, 'Setup - Subject - Teachers', 'mnuSubjectTeachers');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (18, 'Setup - Class Teachers', 'mnuClassTeacher');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (19, 'Setup - Subject Groups', 'mnuSubjGroup');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (20, 'Setup - Assessment Terms', 'mnuTerms');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (21, 'Setup - Assessment Types', 'mnuExamTypes');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (22, 'Setup - Comments', 'mnuComments');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (23, 'Setup - Parent', 'mnuParent');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (24, 'Setup - Topics', 'mnuTopic');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (25, 'Setup - Work Habits', 'mnuWrkHabits');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (26, 'Setup - Exam Topics Covered', 'mnuExamTopicCovered');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (27, 'Setup - Work Habits Target', 'mnuWrkHabitsTrg');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (28, 'Setup - Set Grader...', 'mnuGrading');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (29, 'Setup - Reception Subject Master', 'mnuRecpMstr');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (30, 'Setup - Holidays...', 'mnuSetupHolidays');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (31, 'Fee Setup', 'mnuFeeSetup');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (32, 'Fee Setup - Fee Type Master', 'mnuFeeTypeMstr');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (33, 'Fee Setup - Reduction Types', 'mnuRedTypes');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (34, 'Fee Setup - Fee Plan', 'mnuFeePlan');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (35, 'Fee Setup - Class Fee Setup', 'mnuClsFeeSetup');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (36, 'Fee Setup - Control Number Generation', 'mnuControlNumGen');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (37, 'Fee Setup - Fee Accounts Link', 'mnuFeeAccounts');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (38, 'General Settings - Fee Types...', 'mnuSetupFeesTypes');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (39, 'Employee PayRoll', 'mnuEmpPay');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (40, 'Employee PayRoll - Contribution', 'mnuContribution');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (41, 'Employee PayRoll - Set Allowance For Contribution', 'mnuAllowContribution');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (42, 'Vehicle - Supplier', 'mnuSupplier');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (43, 'Vehicle - Registration...', 'mnuVehicleData');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (44, 'Vehicle - Routes & Boarding Points...', 'mnuSetupRoute');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (45, 'Vehicle - Vehicle Driver', 'mnuVDr');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (46, 'Library - Authors...', 'mnuAuthor');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (47, 'Library - Publishers...', 'mnuPublisher');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (48, 'Library - Book Category...', 'mnuBookCategory');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (49, 'Library - Book Titles...', 'mnuTitles');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (50, 'Item Master - Location/Rooms', 'mnuRms');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (51, 'Item Master - Unit', 'mnuUnit');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (52, 'Item Master - Item Category', 'mnuICat');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (53, 'Item Master - Item Group', 'mnuIGroup');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (54, 'Item Master - Items', 'mnuItems');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (55, 'Item Master - Item Details', 'mnuIDetails');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (56, 'Item Master - Vendor', 'mnuVendor');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (57, 'Payroll', 'mnuPayrollAccess');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (58, 'Payroll - Update Employee', 'mnuUpdateEmployee');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (59, 'Student - Enquiry Information', 'mnuEnq');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (60, 'Student - Admission...', 'mnuActAdmn');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (61, 'Student - Class No', 'mnuClasNo');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (62, 'Student - Medical Record', 'mnuMedicalRecord');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (63, 'Student - Sick Report', 'mnuSickRpt');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (64, 'Student - Promotion', 'mnuActPromotion');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (65, 'Student - Transfer', 'mnuActTrans');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (66, 'Student - Achievements', 'mnuProficiency');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (67, 'Student - Attendance Sheet', 'mnuAttendance');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (68, 'Student - Change Admission No', 'mnuChangeAdmno');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (69, 'Student - TimeTable Setter', 'mnuTimeTable');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (70, 'Student - Year Plan', 'mnuYrPlan');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (71, 'Student - Week Plan', 'mnuWeekPlan');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (72, 'Student - Year Plan Schedule', 'mnuYrPlanSch');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (73, 'Student - Reception', 'mnuReception');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (74, 'Student - Primary', 'mnuPrimary');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (75, 'Student - Secondary Mark Sheet', 'mnuSecondaryMarkSheet');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (76, 'Student - Secondary', 'mnuPrimII');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (77, 'Student - Secondary New Report', 'mnuSecNewRpt');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (78, 'Student - Record of Work', 'mnuRf');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (79, 'Student - Transfer Certificate', 'mnuTC');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (80, 'Student - Drop Out', 'mnuDropOut');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (81, 'Fee Collection - Generate  Invoice', 'mnuGeneralFeeCollection');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (82, 'Fee Collection - Print Invoices', 'mnuPrintInvoice');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (83, 'Employee  Payroll', 'mnuPayRoll2');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (84, 'Item Details - Opening Stock', 'mnuOpnStk');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (85, 'Item Details - Purchase Order', 'mnuPurOrder');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (86, 'Item Details - Purchase Invoice', 'mnuPurchase');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (87, 'Item Details - Transfer Item', 'mnuTrnItm');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (88, 'Item Details - Issue Item', 'mnuII');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (89, 'Library... - Book Selection...', 'mnuLibBookIssue');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (90, 'Library... - Book Return...', 'mnuLibBookReturn');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (91, 'Vehicle - Fuel Consumption', 'mnuFuel');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (92, 'Vehicle - Maintenance', 'mnuMaintain');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (93, 'Vehicle - Trip Sheet', 'mnuTripSheet');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (94, 'Kitchen - Purchase', 'mnuKitchenPurchase');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (95, 'Kitchen - Consumption', 'mnuCon');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (96, 'Kitchen - Production & Consumption', 'mnuPC');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (97, 'Accounts', 'mnuAccounts');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (98, 'Reports - Masters', 'mnuMaster');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (99, 'Reports - Summary Reports', 'RmnuSummaryRep');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (100, 'Reports - Exam Grade', 'mnuRptExamGrade');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (101, 'Reports - General...', 'mnuGeneral');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (102, 'Reports - Blood Group...', 'mnuBloodGroup');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (103, 'Reports - Medical...', 'mnuMedical');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (104, 'Reports - Physically Handicapped', 'mnuHandicaped');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (105, 'Reports - Son/Daughter of Ex-serviceman', 'mnuExservice');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (106, 'Reports - TimeTable', 'mnuTT');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (107, 'Reports - Holidays...', 'mnuHolidays');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (108, 'Tools', 'mnuTool');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (109, 'Tools - Backup...', 'mnuToolBackup');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (110, 'Tools - Calculator', 'mnuToolCalc');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (111, 'Window - Window arrangement', 'mnuWin');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (112, 'Help - About Halverin...', 'mnuAbout');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (113, 'DeleteAuthor - Delete', 'mnuDelAuthor');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (114, 'setBreak - Set Break', 'mnuBreak');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (115, 'setBreak - Delete Break', 'mnuDelBreak');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (116, 'SetHoliday - Set Holiday', 'mnuSet');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (117, 'SetHoliday - Unset Holiday', 'mnuUnset');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (118, 'SubjectTeacher - Subject', 'mnuSubject');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (119, 'SubjectTeacher - Teacher', 'mnuTeacher');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (120, 'SubjectTeacher - Clear Teacher', 'mnuClear');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (121, 'SubjectTeacher - Clear', 'mnuSTClear');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (122, 'SubjectTeacher - Cut', 'mnuSTcopy');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (123, 'SubjectTeacher - Assign', 'mnuSTassgn');
INSERT INTO menu (menuId, menuCaption, menuname) VALUES (124, 'SubjectTeacher - Assign Group', 'mnuSTAG');

-- The administrators' type holds every governed item.
INSERT INTO UserTypes (Typeid, Type) VALUES (1, 'ADMIN');
INSERT INTO UserAccess (Type, menuId) SELECT 'ADMIN', menuId FROM menu;
