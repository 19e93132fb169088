#include "core/text/XMLUtils.h"

#include "core/log/ClientLogger.h"
#include "core/text/XMLParser.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/platform/FileSystem.h"

namespace OmbrelClient::Utils {

const engine::TypeInfo& XMLUtils::Require(const std::type_info& t) {
  const engine::TypeInfo* info = engine::TypeRegistry::Find(t);
  if (!info) throw engine::ArgumentException("record type not registered: " + engine::FullTypeName(t));
  return *info;
}

RecordMap XMLUtils::ReadXMLToObject(const std::string& file, const engine::TypeInfo& type) {
  auto doc = XMLParser::Parse(engine::FileSystem::ReadAllText(file));
  auto items = doc->GetNodeList("root>0>item");
  if (!items) throw engine::NullReferenceException("XML record file " + file + " has no root>0>item");
  RecordMap result;
  std::optional<std::string> key = std::string("-");
  for (const auto& item : items->items) {
    auto record = RecordFields::New(type);
    if (!record) {
      ClientLogger::Error("type null:" + type.fullName);
      throw engine::NullReferenceException("type:" + type.fullName + " cannot be found!");
    }
    for (const engine::FieldDescriptor* f : type.AllFields()) {
      try {
        const std::optional<std::string> text = item->GetValue(f->name + ">0>_text");
        if (f->name == "unikey") key = text;
        RecordFields::SetFromText(*f, record.get(), text);
      } catch (const std::exception& e) {
        ClientLogger::Error("XMLUtil Error :  key = " + key.value_or("") + " 解析字段" + f->name +
                            "出错! error=" + e.what());
      }
    }
    if (key != "-") {
      if (!key) throw engine::ArgumentException("a record of " + file + " has no unikey");
      RecordFields::Add(result, *key, std::move(record));
    }
  }
  return result;
}

void XMLUtils::writeData2XML(const std::string&, const RecordMap&) {}

}  // namespace OmbrelClient::Utils
