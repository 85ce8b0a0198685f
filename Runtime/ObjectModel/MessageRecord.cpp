#include "Runtime/ObjectModel/MessageRecord.h"

#include "Runtime/ObjectModel/MessageRecordList.h"

namespace Orvex {

MessageRecord::MessageRecord(const char* name, const char* parameterTypeName, int32_t parameterClass,
                             uint32_t options)
    : MessageRecord(GetMessageRecordList(), name, parameterTypeName, parameterClass, options) {}

MessageRecord::MessageRecord(MessageRecordList& list, const char* name, const char* parameterTypeName,
                             int32_t parameterClass, uint32_t options)
    : m_Name(name), m_ParameterTypeName(parameterTypeName), m_ParameterClass(parameterClass),
      m_Options(options) {
    list.Append(*this);
}

} // namespace Orvex
