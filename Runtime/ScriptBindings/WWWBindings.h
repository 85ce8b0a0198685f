// Runtime/ScriptBindings/WWWBindings.h
#pragma once
// The native bodies of OrvexEngine.WWW's and OrvexEngine.Caching's internal calls: the script's
// request owns one reference of an engine web request (plain or cached) from its constructor until
// it is disposed or collected.
namespace Orvex {

void RegisterWWWInternalCalls();
void RegisterCachingInternalCalls();
// Makes the two the registrations of their classes; before the runtime starts.
void InstallWWWInternalCalls();

} // namespace Orvex
