// placeholder until the schema lands
