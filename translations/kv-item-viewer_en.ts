<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CatalogueExportAction</name>
    <message numerus="yes">
        <source>Wrote the catalogue of %n item(s) to &quot;%1&quot;.</source>
        <translation>
            <numerusform>Wrote the catalogue of %n item to &quot;%1&quot;.</numerusform>
            <numerusform>Wrote the catalogue of %n items to &quot;%1&quot;.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ComparisonWindow</name>
    <message numerus="yes">
        <source>Copied %n row(s).</source>
        <translation>
            <numerusform>Copied %n row.</numerusform>
            <numerusform>Copied %n rows.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DataExportActions</name>
    <message numerus="yes">
        <source>Exported %Ln item(s) to &quot;%1&quot;.</source>
        <translation>
            <numerusform>Exported %Ln item to &quot;%1&quot;.</numerusform>
            <numerusform>Exported %Ln items to &quot;%1&quot;.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FindController</name>
    <message numerus="yes">
        <source>%1 of %Ln item(s)</source>
        <translation>
            <numerusform>%1 of %Ln item</numerusform>
            <numerusform>%1 of %Ln items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s)</source>
        <translation>
            <numerusform>%Ln item</numerusform>
            <numerusform>%Ln items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> · %Ln more hidden by filters</source>
        <translation>
            <numerusform> · %Ln more hidden by filters</numerusform>
            <numerusform> · %Ln more hidden by filters</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VersionHistoryPanel</name>
    <message numerus="yes">
        <source>%1. %2: %Ln version(s) with changes, newest first.</source>
        <translation>
            <numerusform>%1. %2: %Ln version with changes, newest first.</numerusform>
            <numerusform>%1. %2: %Ln versions with changes, newest first.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kv::Catalogue</name>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n item(s)</source>
        <translation>
            <numerusform>%1 of %n item</numerusform>
            <numerusform>%1 of %n items</numerusform>
        </translation>
    </message>
</context>
</TS>
