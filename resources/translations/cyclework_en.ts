<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ClassReportDialog</name>
    <message numerus="yes">
        <source>Beliefs named, by the number of students (%n student(s) in all)</source>
        <translation>
            <numerusform>Beliefs named, by the number of students (%n student in all)</numerusform>
            <numerusform>Beliefs named, by the number of students (%n students in all)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 of %n student(s)</source>
        <translation>
            <numerusform>%1: %2 of %n student</numerusform>
            <numerusform>%1: %2 of %n students</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n student(s)</source>
        <translation>
            <numerusform>%n student</numerusform>
            <numerusform>%n students</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Class Report: %n student(s)</source>
        <translation>
            <numerusform>Class Report: %n student</numerusform>
            <numerusform>Class Report: %n students</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ExportDialogs</name>
    <message numerus="yes">
        <source>Wrote %n sheet(s) to %1</source>
        <translation>
            <numerusform>Wrote %n sheet to %1</numerusform>
            <numerusform>Wrote %n sheets to %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PredictionPanel</name>
    <message numerus="yes">
        <source>(... and %Ln more line(s))</source>
        <translation>
            <numerusform>(... and %Ln more line)</numerusform>
            <numerusform>(... and %Ln more lines)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message numerus="yes">
        <source>%n time(s)</source>
        <translation>
            <numerusform>%n time</numerusform>
            <numerusform>%n times</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n time(s), last on %1</source>
        <translation>
            <numerusform>%n time, last on %1</numerusform>
            <numerusform>%n times, last on %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n check(s) after the run was shown, not counted</source>
        <translation>
            <numerusform>; %n check after the run was shown, not counted</numerusform>
            <numerusform>; %n checks after the run was shown, not counted</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunActions</name>
    <message numerus="yes">
        <source>Trace shown: %Ln row(s).</source>
        <translation>
            <numerusform>Trace shown: %Ln row.</numerusform>
            <numerusform>Trace shown: %Ln rows.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Output shown, %Ln line(s).</source>
        <translation>
            <numerusform>Output shown, %Ln line.</numerusform>
            <numerusform>Output shown, %Ln lines.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TracePanel</name>
    <message numerus="yes">
        <source>The whole trace is shown: %Ln step(s). Choose a row, or go through them with F10.</source>
        <translation>
            <numerusform>The whole trace is shown: %Ln step. Choose a row, or go through them with F10.</numerusform>
            <numerusform>The whole trace is shown: %Ln steps. Choose a row, or go through them with F10.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n row(s) done</source>
        <translation>
            <numerusform>All %n row done</numerusform>
            <numerusform>All %n rows done</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n done</source>
        <translation>
            <numerusform>%n done</numerusform>
            <numerusform>%n done</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mistake(s)</source>
        <translation>
            <numerusform>%n mistake</numerusform>
            <numerusform>%n mistakes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n revealed</source>
        <translation>
            <numerusform>%n revealed</numerusform>
            <numerusform>%n revealed</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TraceWindow</name>
    <message numerus="yes">
        <source>%Ln step(s)</source>
        <translation>
            <numerusform>%Ln step</numerusform>
            <numerusform>%Ln steps</numerusform>
        </translation>
    </message>
</context>
</TS>
